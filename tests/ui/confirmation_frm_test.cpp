#include "ui/keychange/confirmation_frm.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include "platform/qt/caption_drag.h"
#include "tests/ui/ui_test_support.h"

namespace mirabex::test {
namespace {

using ui::ConfirmationFrm;
using ui::ConfirmationOk;

// Which of the three buttons a dialog shows.
std::vector<std::string> VisibleButtons(const ConfirmationFrm& dialog) {
  std::vector<std::string> visible;
  for (const char* name : {"Image1", "Image3", "Image2"}) {
    if (!Find(dialog, name).isHidden()) visible.push_back(name);
  }
  return visible;
}

class ConfirmationDialog : public UiTest {
 protected:
  void SetUp() override { ConfirmationOk = false; }
  void TearDown() override { ui::SetConfirmationModalRun(nullptr); }
};

TEST_F(ConfirmationDialog, StartsInItsDesignState) {
  const ConfirmationFrm dialog;
  EXPECT_EQ(dialog.size(), QSize(442, 202));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));  // kept out of the task bar
  EXPECT_EQ(dialog.parentWidget(), nullptr);
  EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(Find<QLabel>(dialog, "Label2").text(), "Message!");
  EXPECT_TRUE(Find<QLabel>(dialog, "Label2").font().bold());
  EXPECT_EQ(Find<QTextEdit>(dialog, "TxtMsg").toPlainText(), "");
  EXPECT_EQ(Find<QPushButton>(dialog, "Image1").text(), "&Ok");
  EXPECT_EQ(Find<QPushButton>(dialog, "Image3").text(), "&Ok");
  EXPECT_EQ(Find<QPushButton>(dialog, "Image2").text(), "&Cancel");
  EXPECT_EQ(VisibleButtons(dialog), std::vector<std::string>{"Image3"});
}

TEST_F(ConfirmationDialog, AMessageIsShownModallyInTheMiddleOfTheScreen) {
  ConfirmationOk = true;
  bool answered = false;
  OnNextModal([&answered](QWidget& modal) {
    auto& dialog = dynamic_cast<ConfirmationFrm&>(modal);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(dialog.TxtMsg->toPlainText(), "Your Key Has been Changed!\nYour New Key is: X");
    EXPECT_EQ(dialog.TxtMsg->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(VisibleButtons(dialog), std::vector<std::string>{"Image3"});
    QTest::mouseClick(dialog.Image3, Qt::LeftButton);
    answered = true;
  });
  ui::ShowResultMessage("Your Key Has been Changed!\r\nYour New Key is: X");
  EXPECT_TRUE(answered);
  EXPECT_TRUE(ConfirmationOk);  // a message leaves the last answer alone
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ConfirmationDialog, AQuestionOffersOkAndCancel) {
  std::vector<std::vector<std::string>> shown;
  ui::SetConfirmationModalRun([&shown](ConfirmationFrm& dialog) {
    shown.push_back(VisibleButtons(dialog));
    dialog.Image1->click();
  });
  EXPECT_TRUE(ui::AskResultQuestion("Remove the key?"));
  ui::ShowResultMessage("Done.");
  EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"Image1", "Image2"}, {"Image3"}}))
      << "each use starts afresh";
}

TEST_F(ConfirmationDialog, TheAnswerLivesUntilTheNextQuestionIsAnswered) {
  const struct {
    bool question;
    const char* button;
    bool answer;
  } steps[] = {
      {true, "Image1", true},   // "&Ok" of a question
      {false, "Image3", true},  // a message leaves it
      {true, "Image2", false},  // "&Cancel"
      {false, "Image3", false},  // and leaves it again
      {true, "Image1", true},
  };
  for (const auto& step : steps) {
    DialogAnswerer answerer(step.button);
    if (step.question) {
      ui::AskResultQuestion("?");
    } else {
      ui::ShowResultMessage("!");
    }
    EXPECT_EQ(ConfirmationOk, step.answer) << step.button;
  }
}

TEST_F(ConfirmationDialog, EscapeAnswersAQuestionWithCancel) {
  ConfirmationOk = true;
  ui::SetConfirmationModalRun([](ConfirmationFrm& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_FALSE(ui::AskResultQuestion("Remove the key?"));
  ConfirmationOk = true;
  ui::ShowResultMessage("Saved.");
  EXPECT_TRUE(ConfirmationOk);
}

TEST_F(ConfirmationDialog, TheTitleDragsTheDialog) {
  std::vector<QWidget*> dragged;
  platform::SetWindowDragStarter([&dragged](QWidget& window) { dragged.push_back(&window); });
  ConfirmationFrm dialog;
  MoveMouse(*dialog.Label2, QPoint(5, 5), Qt::NoButton);
  MoveMouse(*dialog.Label2, QPoint(5, 5), Qt::LeftButton);
  EXPECT_EQ(dragged, std::vector<QWidget*>{&dialog});
  platform::SetWindowDragStarter(nullptr);
}

TEST_F(ConfirmationDialog, IsDrawnInItsColours) {
  const QImage image = ConfirmationFrm().grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 100), QColor(0, 192, 0)) << "border";
  EXPECT_EQ(image.pixelColor(400, 20), QColor(128, 255, 128)) << "header band";
  EXPECT_EQ(image.pixelColor(6, 100), QColor(192, 192, 192)) << "body border";
  EXPECT_EQ(image.pixelColor(20, 190), Qt::white) << "body";
}

}  // namespace
}  // namespace mirabex::test
