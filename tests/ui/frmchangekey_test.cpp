#include "ui/qt/keychange/frmchangekey.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/qt/qt_clipboard.h"
#include "presenters/keychange/frmchangekey_design.h"
#include "presenters/keychange/frmchangekey_presenter.h"
#include "presenters/keychange/key_installation.h"
#include "presenters/main/form1_design.h"
#include "tests/support/fake_ports.h"
#include "tests/ui/form1_window.h"
#include "tests/ui/ui_test_support.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;
namespace frmchangekey = presenters::frmchangekey;

using Boxes = std::array<QString, 5>;

// The window on the real clipboard, over an owner window, with no key
// installer but the platform's (none here), shown and active so that keys
// reach its focus.
class KeyEntryWindow : public UiTest {
 protected:
  KeyEntryWindow() {
    owner_.resize(740, 444);
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    Find<QLineEdit>(window_, frmchangekey::kKeyBoxes[0]).setFocus();
  }

  Boxes Shown() const {
    Boxes boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      boxes[i] = Find<QLineEdit>(window_, frmchangekey::kKeyBoxes[i]).text();
    }
    return boxes;
  }
  std::string Focus() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : "";
  }
  // Types as a person does: each key goes where the focus is.
  static void Type(const char* keys) {
    for (; *keys; ++keys) QTest::keyClick(QApplication::focusWidget(), *keys);
  }
  static void Paste() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); }
  static void CopyToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
  void Click(std::string_view button) { QTest::mouseClick(&Find<QPushButton>(window_, button), Qt::LeftButton); }

  FakePorts fakes_;
  platform::QtClipboard clipboard_;
  platform::DesktopPorts ports_{clipboard_,     fakes_.printer,      fakes_.folders,  fakes_.openDialog,
                                fakes_.browser, fakes_.resultDialog, fakes_.programs, fakes_.messageBox,
                                fakes_.events,  nullptr};  // as off Windows: no management service
  QWidget owner_;
  ui::FrmChangeKey window_{owner_};
  presenters::FrmChangeKeyPresenter presenter_{window_, ports_};
};

TEST_F(KeyEntryWindow, TypingInLowerCaseFillsTheBoxesInUpperCaseBoxByBox) {
  CopyToClipboard("");
  Type("abcdefghij");
  EXPECT_EQ(Focus(), frmchangekey::kKeyBoxes[2]);
  Type("klmno1234-uvwxyz");
  EXPECT_EQ(Shown(), (Boxes{"ABCDE", "FGHIJ", "KLMNO", "1234-", "UVWXY"}));
  EXPECT_EQ(Focus(), frmchangekey::kKeyBoxes[4]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  EXPECT_EQ(Shown()[4], "UVWX");
}

TEST_F(KeyEntryWindow, PastingADashedKeyIntoTheFirstBoxFillsAllFiveInTheClipboardsCase) {
  CopyToClipboard("abcde-FGHIJ-klmno-PQRST-uvwxy");
  Paste();
  EXPECT_EQ(Shown(), (Boxes{"abcde", "FGHIJ", "klmno", "PQRST", "uvwxy"}));
  EXPECT_EQ(Focus(), frmchangekey::kKeyBoxes[1]);
}

TEST_F(KeyEntryWindow, TheProgramsTextIsNotCutButTypingStopsAtFive) {
  CopyToClipboard("ABCDEFGHIJ");
  Type("q");
  EXPECT_EQ(Shown()[0], "ABCDEFGHIJ");
  Find<QLineEdit>(window_, frmchangekey::kKeyBoxes[1]).setFocus();
  CopyToClipboard("");
  Type("abc");
  Paste();  // nothing on the clipboard
  CopyToClipboard("defghij");
  Paste();
  EXPECT_EQ(Shown()[1], "ABCde");
  EXPECT_EQ(Focus(), frmchangekey::kKeyBoxes[2]);
  Find<QLineEdit>(window_, frmchangekey::kKeyBoxes[0]).setFocus();
  Find<QLineEdit>(window_, frmchangekey::kKeyBoxes[0]).end(false);
  Type("k");
  EXPECT_EQ(Shown()[0], "ABCDEFGHIJ");
}

TEST_F(KeyEntryWindow, ClearLeavesSpacesOrTheClipboardsFirstGroup) {
  CopyToClipboard("");
  Type("abcdefgh");
  Click(frmchangekey::kClearButton);
  EXPECT_EQ(Shown(), (Boxes{" ", " ", " ", " ", " "}));
  // The first box holds its space already; clearing again still refills it.
  CopyToClipboard("AAAAA-BBBBB-CCCCC-DDDDD-EEEEE");
  Click(frmchangekey::kClearButton);
  EXPECT_EQ(Shown(), (Boxes{"AAAAA", " ", " ", " ", " "}));
}

TEST_F(KeyEntryWindow, ChangeKeyChecksTheGroupsAndHereFailsOnceForAWellFormedKey) {
  CopyToClipboard("");
  Type("abcdefghijklmno");
  Click(frmchangekey::kChangeKeyButton);
  EXPECT_EQ(fakes_.resultDialog.messages, std::vector<std::string>{std::string(presenters::kEnterKeyMessage)});
  Find<QLineEdit>(window_, frmchangekey::kKeyBoxes[3]).setFocus();  // the button took it
  Type("pqrstuvwxy");
  Click(frmchangekey::kChangeKeyButton);
  EXPECT_EQ(fakes_.resultDialog.messages, (std::vector<std::string>{std::string(presenters::kEnterKeyMessage),
                                                                    std::string(presenters::kKeyNotChangedMessage)}));
  EXPECT_EQ(Find<QLineEdit>(window_, frmchangekey::kJoinedKeyBox).text(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_TRUE(window_.isVisible());
}

TEST_F(KeyEntryWindow, TheTitleDragsTheWindowWithTheLeftButtonAlone) {
  for (std::string_view handle : {frmchangekey::kTitle, frmchangekey::kHiddenTitle}) {
    QLabel& title = Find<QLabel>(window_, handle);
    const QPoint start = window_.pos();
    QTest::mousePress(&title, Qt::RightButton, {}, QPoint(5, 5));
    MoveMouse(title, QPoint(25, 15), Qt::RightButton);
    QTest::mouseRelease(&title, Qt::RightButton, {}, QPoint(25, 15));
    EXPECT_EQ(window_.pos(), start) << handle;
    QTest::mousePress(&title, Qt::LeftButton, {}, QPoint(5, 5));
    MoveMouse(title, QPoint(25, 15), Qt::LeftButton);
    QTest::mouseRelease(&title, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(window_.pos(), start + QPoint(20, 10)) << handle;
  }
}

TEST_F(KeyEntryWindow, TabRunsThroughTheBoxesThenChangeKeyExitAndClear) {
  std::vector<std::string> order;
  for (int i = 0; i < 8; ++i) {
    order.push_back(Focus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const std::string_view expected[] = {frmchangekey::kKeyBoxes[0], frmchangekey::kKeyBoxes[1],
                                       frmchangekey::kKeyBoxes[2], frmchangekey::kKeyBoxes[3],
                                       frmchangekey::kKeyBoxes[4], frmchangekey::kChangeKeyButton,
                                       frmchangekey::kExitButton,  frmchangekey::kClearButton};
  EXPECT_EQ(order, std::vector<std::string>(std::begin(expected), std::end(expected)));
  EXPECT_EQ(Focus(), frmchangekey::kKeyBoxes[0]);
}

TEST_F(KeyEntryWindow, TheArticleNumberOpensTheRegistryArticle) {
  QTest::mouseClick(&Find<QLabel>(window_, frmchangekey::kArticleLink), Qt::LeftButton);
  EXPECT_EQ(fakes_.browser.opened, std::vector<std::string>{std::string(settings::kRegistryBackupArticleAddress)});
}

TEST_F(KeyEntryWindow, IsDrawnAtItsSizeWithItsControls) {
  EXPECT_EQ(window_.size(), QSize(505, 256));
  EXPECT_TRUE(window_.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(Find<QLabel>(window_, frmchangekey::kTitle).text(), "Mirabex :: Activity Change WinXP/2003 Product Key...");
  EXPECT_EQ(Find<QLabel>(window_, frmchangekey::kArticleLink).text(), "256986");
  EXPECT_EQ(Find<QPushButton>(window_, frmchangekey::kExitButton).text(), "E&XIT");
  EXPECT_FALSE(Find<QLineEdit>(window_, frmchangekey::kKeyBoxes[0]).hasFrame());
  EXPECT_FALSE(window_.rect().intersects(Find(window_, frmchangekey::kJoinedKeyBox).geometry()))
      << "Text8 lies outside";
  const QImage image = window_.grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 128), QColor(0, 128, 0)) << "border";
  EXPECT_EQ(image.pixelColor(480, 18), QColor(128, 255, 128)) << "header band, Label3's text unseen";
  EXPECT_EQ(image.pixelColor(10, 200), QColor(224, 224, 224)) << "body";
}

// The main window's "Change Key" opens the window modally on the main
// window, emptying the clipboard; "E&XIT" closes it.
class ChangeKeyButton : public UiTest {};

TEST_F(ChangeKeyButton, OpensTheKeyEntryWindowModallyAndExitClosesIt) {
  const auto registry = WindowsXpRegistry();
  FakePorts fakes;
  ui::Form1 form;
  presenters::Form1Presenter presenter(form, *registry, "", fakes.Ports(),
                                       [&form] { return std::make_unique<ui::FrmChangeKey>(form); });
  form.show();
  fakes.clipboard.text = "AAAAA-BBBBB-CCCCC-DDDDD-EEEEE";
  bool modal = false;
  std::string clipboard = "not read";
  OnNextModal([&](QWidget& window) {
    modal = window.objectName().toStdString() == frmchangekey::kDesign.name && window.isModal();
    clipboard = fakes.clipboard.text;
    QTest::mouseClick(&Find<QPushButton>(window, frmchangekey::kExitButton), Qt::LeftButton);
  });
  QTest::mouseClick(&Find<QPushButton>(form, form1::kChangeKeyButton), Qt::LeftButton);
  EXPECT_TRUE(modal);
  EXPECT_EQ(clipboard, "");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace mirabex::test
