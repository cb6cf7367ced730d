#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/text_cipher.h"
#include "presenters/main/form1_design.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/form1_window.h"
#include "ui/qt/main/exact_text_edit.h"

namespace mirabex::ui {
namespace {

namespace form1 = presenters::form1;

using test::ReadFileBytes;
using test::TempDir;

const std::string kReport = "BCDFG-HJKMP-QRTVW-XY234-6789B\r\nMicrosoft Windows XP\r\nEncrypted Using Mirabex";

class EncryptionPanelTest : public test::UiTest {
 protected:
  EncryptionPanelTest() {
    window.view.show();
    window.presenter.ShowPanel(presenters::Panel::Encryption);
  }
  void SetReport(const std::string& ansiReport) { window.presenter.ShowReportInEncryptionPanel(ansiReport); }

  template <typename Widget = QWidget>
  Widget* Control(std::string_view name) {
    auto* widget = panel.findChild<Widget*>(platform::FromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QPushButton* Button(std::string_view name) { return Control<QPushButton>(name); }
  ExactTextEdit* Text10() { return Control<ExactTextEdit>(form1::kCipherText); }
  QLineEdit* Text9() { return Control<QLineEdit>(form1::kEncryptionKeyBox); }

  void TypeKey(const QString& key) {
    Text9()->clear();
    QTest::keyClicks(Text9(), key);
  }
  std::string ExpectedConfirmation() {
    return "File Saved on.>>   \r\n" + dir.Path().string() + "\r\n click ok to Continue..";
  }

  TempDir dir;
  std::unique_ptr<registry::LoadedRegistry> registry = test::WindowsXpRegistry();
  test::Form1Window window{*registry};
  QWidget& panel = test::Find(window.view, form1::kEncryptionPanel);
  test::ScriptedFolderDialog& folders = window.ports.folders;
  test::ScriptedFileOpenDialog& openDialog = window.ports.openDialog;
  std::vector<std::string>& messages = window.ports.resultDialog.messages;
};

TEST_F(EncryptionPanelTest, HasEveryControlWithItsCaptionInThePanelArea) {
  EXPECT_EQ(panel.objectName().toStdString(), form1::kEncryptionPanel);
  EXPECT_EQ(panel.size(), QSize(553, 337));
  const std::vector<std::pair<std::string_view, const char*>> buttons = {
      {form1::kOpenKeyFileButton, "&........"}, {form1::kSaveKeyFileButton, "Sa&ve"},
      {form1::kEncipherButton, "Encrypt"},      {form1::kDecipherButton, "DeCrypt"},
      {form1::kLeaveButton, "Cancel"},          {form1::kClearButton, "Clear"}};
  QWidget* frame15 = Control(form1::kEncryptionFrame);
  QRect previous;
  for (const auto& [name, caption] : buttons) {
    QPushButton* button = Button(name);
    EXPECT_EQ(button->text(), caption);
    EXPECT_EQ(button->parentWidget(), frame15);
    if (!previous.isNull()) {  // one row, equal sizes, in table order
      EXPECT_EQ(button->geometry().size(), previous.size());
      EXPECT_EQ(button->y(), previous.y());
      EXPECT_GT(button->x(), previous.right());
    }
    previous = button->geometry();
  }
  const std::vector<std::pair<std::string_view, const char*>> labels = {
      {form1::kProcessNote, "Encryption and Dcryption Process can be seen here"},
      {form1::kKeyNote,
       "A Encryption Key can Make Your Keys Encryption More Stronger! Enter Carefully, the one which you "
       "can remember and note it down some where!"},
      {form1::kEncryptionKeyLabel, "Encryption Key"},
      {form1::kSameKeyNote,
       "You Must Provide the Same Encryption Key as You Entered while Encrypting IT., If it was blank "
       "then leave it blank.."}};
  for (const auto& [name, text] : labels) EXPECT_EQ(Control<QLabel>(name)->text(), text);
  EXPECT_EQ(Control<QLabel>(form1::kSameKeyNote)->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Top to bottom inside Frame15: text area, buttons, key row, note.
  EXPECT_LT(Text10()->geometry().bottom(), previous.top());
  EXPECT_LT(previous.bottom(), Text9()->y());
  EXPECT_EQ(Text9()->parentWidget(), frame15);
  EXPECT_LT(Control(form1::kEncryptionKeyLabel)->x(), Text9()->x());
  EXPECT_LT(Text9()->geometry().bottom(), Control(form1::kSameKeyNote)->y());
  EXPECT_GT(frame15->x(), Control(form1::kKeyNote)->geometry().right());
  for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(panel.rect().contains(child->geometry())) << child->objectName().toStdString();
  }
  for (QWidget* child : frame15->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(frame15->rect().contains(child->geometry())) << child->objectName().toStdString();
  }
  EXPECT_EQ(Text10()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(Control(form1::kKeyFilePath)->isVisible());
}

TEST_F(EncryptionPanelTest, TabGoesFromTheKeyToTheTextAndTheButtons) {
  std::vector<QWidget*> order = {Text9(), Text10()};
  for (std::string_view name : {form1::kOpenKeyFileButton, form1::kSaveKeyFileButton, form1::kEncipherButton,
                                form1::kDecipherButton, form1::kLeaveButton, form1::kClearButton}) {
    order.push_back(Button(name));
  }
  // The next widget that Tab stops at: visible and taking focus by Tab.
  const auto nextTabStop = [this](QWidget* widget) {
    do {
      widget = widget->nextInFocusChain();
    } while ((widget->focusPolicy() & Qt::TabFocus) == 0 || !widget->isVisibleTo(&panel));
    return widget;
  };
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << order[i]->objectName().toStdString();
  }
}

TEST_F(EncryptionPanelTest, KeyIsMaskedAndShownOnlyWhileAskedFor) {
  TypeKey("Secret");
  EXPECT_EQ(Text9()->echoMode(), QLineEdit::Password);
  auto* showKey = Control<QToolButton>(form1::kShowKeyButton);
  showKey->click();
  EXPECT_EQ(Text9()->echoMode(), QLineEdit::Normal);
  showKey->click();
  EXPECT_EQ(Text9()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Text9()->text(), "Secret");
}

TEST_F(EncryptionPanelTest, KeyLabelTurnsBlueAndUnderlinedOnHoverAndStaysSo) {
  auto* label = Control<QLabel>(form1::kEncryptionKeyLabel);
  EXPECT_FALSE(label->font().underline());
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(label, &move);
  EXPECT_TRUE(label->font().underline());
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  QMouseEvent elsewhere(QEvent::MouseMove, QPointF(1, 1), panel.mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&panel, &elsewhere);
  EXPECT_TRUE(label->font().underline());
}

TEST_F(EncryptionPanelTest, EncipherAndKeepThenReadBackAndDecipher) {
  SetReport(kReport);
  TypeKey("Secret");
  Button(form1::kEncipherButton)->click();
  const std::string cipher = EncryptText(kReport, "Secret");
  EXPECT_EQ(Text10()->AnsiText(), cipher);

  folders.answer = dir.Path().string();
  Button(form1::kSaveKeyFileButton)->click();
  EXPECT_EQ(ReadFileBytes(dir / "Encrypted.qmx"), cipher);
  EXPECT_EQ(messages, std::vector<std::string>{ExpectedConfirmation()});

  // Back in later with another report; the key box keeps its key.
  SetReport("another report");
  openDialog.answer = dir / "Encrypted.qmx";
  Button(form1::kOpenKeyFileButton)->click();
  ASSERT_EQ(openDialog.received.size(), 1u);
  EXPECT_EQ(openDialog.received[0].title, "Select file to open! The File Ends with .qmx");
  EXPECT_EQ(openDialog.received[0].filter, std::string("MirabexFiles *.qmx\0*.qmx\0\0", 26));
  EXPECT_EQ(Text10()->AnsiText(), cipher);
  EXPECT_EQ(Control<QLineEdit>(form1::kKeyFilePath)->text().toStdString(), (dir / "Encrypted.qmx").string());
  EXPECT_EQ(Text9()->text(), "Secret");

  TypeKey("terceS");  // the same characters: the same digest
  Button(form1::kDecipherButton)->click();
  EXPECT_EQ(Text10()->AnsiText(), kReport);

  // The command-line tool reads the same file back.
  QProcess cli;
  cli.start(MIRABEX_CLI, {"decrypt", "--key", "Secret", QString::fromStdString((dir / "Encrypted.qmx").string())});
  ASSERT_TRUE(cli.waitForFinished(30000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(cli.readAllStandardOutput().toStdString(), kReport);
}

TEST_F(EncryptionPanelTest, CipherTextWithEveryCodeSurvivesSaveAndReopen) {
  std::string everyByte;
  for (int code = 0; code < 256; ++code) everyByte += static_cast<char>(code);
  SetReport(everyByte);
  Button(form1::kEncipherButton)->click();  // an empty key is a key
  folders.answer = dir.Path().string();
  Button(form1::kSaveKeyFileButton)->click();
  EXPECT_EQ(ReadFileBytes(dir / "Encrypted.qmx"), EncryptText(everyByte, ""));
  Button(form1::kClearButton)->click();
  openDialog.answer = dir / "Encrypted.qmx";
  Button(form1::kOpenKeyFileButton)->click();
  Button(form1::kDecipherButton)->click();
  EXPECT_EQ(Text10()->AnsiText(), everyByte);
}

TEST_F(EncryptionPanelTest, SaveWithoutEncryptingKeepsThePlainReportAndASecondSaveReplacesIt) {
  folders.answer = dir.Path().string() + "/";  // a folder ending in its separator, as a drive's root does
  SetReport(kReport);
  Button(form1::kSaveKeyFileButton)->click();
  EXPECT_EQ(ReadFileBytes(dir / "Encrypted.qmx"), kReport);
  SetReport("second");
  Button(form1::kSaveKeyFileButton)->click();
  EXPECT_EQ(ReadFileBytes(dir / "Encrypted.qmx"), "second");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "File Saved on.>>   \r\n" + dir.Path().string() + "/\r\n click ok to Continue..");
}

TEST_F(EncryptionPanelTest, AFailedSaveSaysSoAndACancelledOneSaysNothing) {
  SetReport(kReport);
  Button(form1::kSaveKeyFileButton)->click();  // the folder question is cancelled
  EXPECT_TRUE(messages.empty());

  test::WriteFileBytes(dir / "Encrypted.qmx", "earlier key file");
  folders.answer = dir.Path().string();
  Text10()->insertPlainText(QString::fromUtf8("\u4E2D"));  // not in the code page
  Button(form1::kSaveKeyFileButton)->click();
  EXPECT_EQ(ReadFileBytes(dir / "Encrypted.qmx"), "earlier key file");

  folders.answer = (dir / "missing").string();
  Button(form1::kSaveKeyFileButton)->click();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Could not save the file on.>>   \r\n" + dir.Path().string() + "\r\n click ok to Continue..");
  EXPECT_EQ(messages[1],
            "Could not save the file on.>>   \r\n" + (dir / "missing").string() + "\r\n click ok to Continue..");
}

TEST_F(EncryptionPanelTest, OpeningKeepsOrEmptiesTheTextAsTheAnswerSays) {
  SetReport(kReport);
  TypeKey("k");
  Button(form1::kOpenKeyFileButton)->click();  // cancelled: nothing changes
  EXPECT_EQ(Text10()->AnsiText(), kReport);
  EXPECT_EQ(Control<QLineEdit>(form1::kKeyFilePath)->text(), "");

  test::WriteFileBytes(dir / "notes.txt", "any file\r\nat all");
  openDialog.answer = dir / "notes.txt";
  Button(form1::kOpenKeyFileButton)->click();
  EXPECT_EQ(Text10()->AnsiText(), "any file\r\nat all");

  openDialog.answer = dir / "vanished.qmx";  // gone between choosing and reading
  Button(form1::kOpenKeyFileButton)->click();
  EXPECT_EQ(Text10()->AnsiText(), "");
  EXPECT_EQ(Text9()->text(), "k");
}

TEST_F(EncryptionPanelTest, ClearEmptiesBothAndCancelGoesToTheAboutPanelKeepingThem) {
  SetReport(kReport);
  TypeKey("k");
  Button(form1::kLeaveButton)->click();
  window.ExpectOnlyVisible(presenters::Panel::About);
  EXPECT_EQ(Text10()->AnsiText(), kReport);
  EXPECT_EQ(Text9()->text(), "k");
  Button(form1::kClearButton)->click();
  EXPECT_EQ(Text10()->AnsiText(), "");
  EXPECT_EQ(Text9()->text(), "");
}

TEST_F(EncryptionPanelTest, EveryPressTransformsOnceMore) {
  SetReport(kReport);
  TypeKey("k");
  Button(form1::kEncipherButton)->click();
  Button(form1::kEncipherButton)->click();
  Button(form1::kDecipherButton)->click();
  EXPECT_EQ(Text10()->AnsiText(), EncryptText(kReport, "k"));
  Button(form1::kDecipherButton)->click();
  EXPECT_EQ(Text10()->AnsiText(), kReport);
}

}  // namespace
}  // namespace mirabex::ui
