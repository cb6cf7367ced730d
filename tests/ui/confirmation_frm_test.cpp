#include "ui/qt/keychange/confirmation_frm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "presenters/keychange/confirmation_frm_design.h"
#include "tests/ui/ui_test_support.h"

namespace mirabex::test {
namespace {

namespace confirmation_frm = presenters::confirmation_frm;

using ui::ConfirmationFrm;

// Which of the three buttons a dialog shows.
std::vector<std::string_view> VisibleButtons(const QWidget& dialog) {
  std::vector<std::string_view> visible;
  for (std::string_view name :
       {confirmation_frm::kQuestionOk, confirmation_frm::kMessageOk, confirmation_frm::kCancel}) {
    if (!Find(dialog, name).isHidden()) visible.push_back(name);
  }
  return visible;
}

// Presses `button` of the next dialog shown, as a user would.
void AnswerNextWith(std::string_view button) {
  OnNextModal([button](QWidget& dialog) { QTest::mouseClick(&Find<QPushButton>(dialog, button), Qt::LeftButton); });
}

// Presses a key in the next dialog shown, where its focus is.
void PressInNext(Qt::Key key) {
  OnNextModal([key](QWidget& dialog) { QTest::keyClick(dialog.windowHandle(), key); });
}

class ConfirmationDialog : public UiTest {
 protected:
  presenters::ResultDialogAnswer answer_;
  presenters::ConfirmationFrmDialog dialog_ = ui::QtResultDialog(answer_);
};

TEST_F(ConfirmationDialog, StartsInItsDesignState) {
  const ConfirmationFrm dialog;
  EXPECT_EQ(dialog.size(), QSize(442, 202));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(dialog.parentWidget(), nullptr);
  EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(Find<QLabel>(dialog, confirmation_frm::kTitle).text(), "Message!");
  EXPECT_TRUE(Find<QLabel>(dialog, confirmation_frm::kTitle).font().bold());
  EXPECT_EQ(Find<QTextEdit>(dialog, confirmation_frm::kMessage).toPlainText(), "");
  EXPECT_EQ(Find<QPushButton>(dialog, confirmation_frm::kQuestionOk).text(), "&Ok");
  EXPECT_EQ(Find<QPushButton>(dialog, confirmation_frm::kMessageOk).text(), "&Ok");
  EXPECT_EQ(Find<QPushButton>(dialog, confirmation_frm::kCancel).text(), "&Cancel");
  EXPECT_EQ(VisibleButtons(dialog), std::vector<std::string_view>{confirmation_frm::kMessageOk});
}

TEST_F(ConfirmationDialog, AMessageIsShownModallyInTheMiddleOfTheScreen) {
  answer_.ConfirmationOk = true;
  bool answered = false;
  OnNextModal([&answered](QWidget& dialog) {
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    const QTextEdit& message = Find<QTextEdit>(dialog, confirmation_frm::kMessage);
    EXPECT_EQ(message.toPlainText(), "Your Key Has been Changed!\nYour New Key is: X");
    EXPECT_EQ(message.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(VisibleButtons(dialog), std::vector<std::string_view>{confirmation_frm::kMessageOk});
    QTest::mouseClick(&Find<QPushButton>(dialog, confirmation_frm::kMessageOk), Qt::LeftButton);
    answered = true;
  });
  dialog_.ShowMessage("Your Key Has been Changed!\r\nYour New Key is: X");
  EXPECT_TRUE(answered);
  EXPECT_TRUE(answer_.ConfirmationOk);  // a message leaves the last answer alone
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ConfirmationDialog, AQuestionOffersOkAndCancelAndEachUseStartsAfresh) {
  std::vector<std::vector<std::string_view>> shown;
  const auto record = [&shown](std::string_view button) {
    OnNextModal([&shown, button](QWidget& dialog) {
      shown.push_back(VisibleButtons(dialog));
      Find<QPushButton>(dialog, button).click();
    });
  };
  record(confirmation_frm::kQuestionOk);
  EXPECT_TRUE(dialog_.AskQuestion("Remove the key?"));
  record(confirmation_frm::kMessageOk);
  dialog_.ShowMessage("Done.");
  EXPECT_EQ(shown, (std::vector<std::vector<std::string_view>>{
                       {confirmation_frm::kQuestionOk, confirmation_frm::kCancel}, {confirmation_frm::kMessageOk}}));
}

TEST_F(ConfirmationDialog, TheAnswerLivesUntilTheNextQuestionIsAnswered) {
  const struct {
    bool question;
    std::string_view button;
    bool answer;
  } steps[] = {
      {true, confirmation_frm::kQuestionOk, true},   // "&Ok" of a question
      {false, confirmation_frm::kMessageOk, true},   // a message leaves it
      {true, confirmation_frm::kCancel, false},      // "&Cancel"
      {false, confirmation_frm::kMessageOk, false},  // and leaves it again
      {true, confirmation_frm::kQuestionOk, true},
  };
  for (const auto& step : steps) {
    AnswerNextWith(step.button);
    if (step.question) {
      dialog_.AskQuestion("?");
    } else {
      dialog_.ShowMessage("!");
    }
    EXPECT_EQ(answer_.ConfirmationOk, step.answer) << step.button;
  }
}

TEST_F(ConfirmationDialog, EscapeAnswersAQuestionWithCancel) {
  answer_.ConfirmationOk = true;
  PressInNext(Qt::Key_Escape);
  EXPECT_FALSE(dialog_.AskQuestion("Remove the key?"));
  answer_.ConfirmationOk = true;
  PressInNext(Qt::Key_Escape);
  dialog_.ShowMessage("Saved.");
  EXPECT_TRUE(answer_.ConfirmationOk);
}

TEST_F(ConfirmationDialog, EnterAndSpaceAcknowledgeAMessage) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    PressInNext(key);
    dialog_.ShowMessage("Saved.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << key;
  }
}

TEST_F(ConfirmationDialog, EnterDoesNotAnswerAQuestion) {
  bool stillOpen = false;
  OnNextModal([&stillOpen](QWidget& dialog) {
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    stillOpen = dialog.isVisible();
    Find<QPushButton>(dialog, confirmation_frm::kCancel).click();
  });
  answer_.ConfirmationOk = true;
  EXPECT_FALSE(dialog_.AskQuestion("Remove the key?"));
  EXPECT_TRUE(stillOpen);
}

TEST_F(ConfirmationDialog, AQuestionOpensOnCancelSoThatNoSingleKeySaysYes) {
  answer_.ConfirmationOk = true;
  PressInNext(Qt::Key_Space);
  EXPECT_FALSE(dialog_.AskQuestion("Remove the key?"));
  OnNextModal([](QWidget& dialog) { QTest::keyClick(dialog.windowHandle(), Qt::Key_O, Qt::AltModifier); });
  EXPECT_TRUE(dialog_.AskQuestion("Remove the key?"));
}

TEST_F(ConfirmationDialog, TheTitleDragsTheDialog) {
  QPoint start, moved;
  OnNextModal([&start, &moved](QWidget& dialog) {
    QLabel& title = Find<QLabel>(dialog, confirmation_frm::kTitle);
    start = dialog.pos();
    QTest::mousePress(&title, Qt::LeftButton, {}, QPoint(5, 5));
    MoveMouse(title, QPoint(25, 15), Qt::LeftButton);
    QTest::mouseRelease(&title, Qt::LeftButton, {}, QPoint(25, 15));
    moved = dialog.pos();
    Find<QPushButton>(dialog, confirmation_frm::kMessageOk).click();
  });
  dialog_.ShowMessage("!");
  EXPECT_EQ(moved, start + QPoint(20, 10));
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
