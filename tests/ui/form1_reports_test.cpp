#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/ui/form1_window.h"
#include "ui/qt/main/exact_text_edit.h"

namespace mirabex::test {
namespace {

using presenters::Panel;

const std::string kVersion = "Microsoft Windows XP";

class Form1Reports : public UiTest {
 protected:
  void Click(const char* button) { QTest::mouseClick(&Find<QPushButton>(form, button), Qt::LeftButton); }
  std::string Report() { return Find<ui::ExactTextEdit>(form, "Text10").AnsiText(); }
  void ExpectOnly(Panel shown) { window.ExpectOnlyVisible(shown); }

  std::unique_ptr<registry::LoadedRegistry> registry = WindowsXpRegistry();
  Form1Window window{*registry, "SAMPLE-PC"};
  ui::Form1& form = window.view;
  FakePorts& desktop = window.ports;
  TempDir dir;
};

TEST_F(Form1Reports, CopyPutsExactlyTheWholeKeyOnTheClipboard) {
  QLineEdit& key = Find<QLineEdit>(form, "Text2");
  key.setCursorPosition(7);
  desktop.clipboard.text = "older and longer";
  Click("Command4");
  EXPECT_EQ(desktop.clipboard.text, kXpKey);
}

TEST_F(Form1Reports, SaveWritesTheWindowsKeyFileIntoTheChosenFolder) {
  Click("Command5");  // cancelled: nothing written, nothing said
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

  desktop.folders.answer = dir.Path().string();
  Click("Command5");
  EXPECT_EQ(ReadFileBytes(dir / "Win_Product_KEY.txt"),
            std::string(kXpKey) + "\r\n\r\n" + kVersion + "\r\n\r\nCopied using Mirabex!");
  EXPECT_TRUE(desktop.resultDialog.messages.empty());
  EXPECT_EQ(desktop.folders.asked, 2);
}

TEST_F(Form1Reports, TwoPrintsAddTwelveLinesInOrder) {
  Click("Command6");
  Click("Command6");
  ASSERT_EQ(desktop.printer.lines.size(), 12u);
  for (std::size_t first : {0u, 6u}) {
    EXPECT_EQ(desktop.printer.lines[first], kXpKey);
    EXPECT_EQ(desktop.printer.lines[first + 1], " ");
    EXPECT_EQ(desktop.printer.lines[first + 2], kVersion);
    EXPECT_EQ(desktop.printer.lines[first + 3], " Mirabex");
  }
}

TEST_F(Form1Reports, EncryptHandsTheReportToTheEncryptionPanel) {
  Find<QLineEdit>(form, "Text1").setText("");
  Click("Command7");
  ExpectOnly(Panel::Encryption);
  EXPECT_EQ(Report(), std::string(kXpKey) + "\r\n\r\nEncrypted Using Mirabex");

  Click("Command41");  // "Cancel" goes back to the About panel
  ExpectOnly(Panel::About);
  Click("Command1");
  ExpectOnly(Panel::Windows);
}

TEST_F(Form1Reports, TheWindows98PanelEncryptsItsLabelledReport) {
  const auto windows98 = Windows98Registry();
  Form1Window window98(*windows98, "W98BOX");
  QTest::mouseClick(&Find<QPushButton>(window98.view, "Command3"), Qt::LeftButton);
  window98.ExpectOnlyVisible(Panel::Encryption);
  EXPECT_EQ(Find<ui::ExactTextEdit>(window98.view, "Text10").AnsiText(),
            "Windows Version: Microsoft Windows 98\r\nComputer Name: W98BOX\r\n"
            "KeyCode Used For Installtion: AAAAA-BBBBB-CCCCC-DDDDD-EEEEE");
}

TEST_F(Form1Reports, AKeyReportEncipheredAndSavedReadsBackAfterReopening) {
  Click("Command7");
  const std::string report = Report();
  Find<QLineEdit>(form, "Text9").setText("my key");
  Click("Command39");
  ASSERT_NE(Report(), report);

  desktop.folders.answer = dir.Path().string();
  Click("Command38");
  ASSERT_EQ(desktop.resultDialog.messages.size(), 1u);
  EXPECT_EQ(desktop.resultDialog.messages[0].substr(0, 19), "File Saved on.>>   ");

  Click("Command42");  // "Clear" empties key and text
  EXPECT_EQ(Report(), "");
  desktop.openDialog.answer = dir / "Encrypted.qmx";
  Click("Command37");
  Find<QLineEdit>(form, "Text9").setText("my key");
  Click("Command40");
  EXPECT_EQ(Report(), report);
}

}  // namespace
}  // namespace mirabex::test
