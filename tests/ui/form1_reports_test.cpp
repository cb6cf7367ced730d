#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/fake_desktop.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/main/exact_text_edit.h"
#include "ui/main/form1.h"

namespace mirabex::test {
namespace {

using registry::Panel;

const std::string kVersion = "Microsoft Windows XP";

class Form1Reports : public UiTest {
 protected:
  void Click(const char* button) { QTest::mouseClick(&Find<QPushButton>(form, button), Qt::LeftButton); }
  std::string Report() { return Find<ui::ExactTextEdit>(form, "Text10").AnsiText(); }
  void ExpectOnly(Panel shown) {
    for (Panel panel : {Panel::About, Panel::Windows, Panel::Windows98, Panel::Encryption}) {
      EXPECT_EQ(!form.PanelFrame(panel)->isHidden(), panel == shown) << static_cast<int>(panel);
    }
  }

  std::unique_ptr<registry::LoadedRegistry> registry = WindowsXpRegistry();
  FakeDesktop desktop;
  ui::Form1 form{*registry, "SAMPLE-PC", desktop.Services()};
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
  DialogAnswerer answerer;
  Click("Command5");  // cancelled: nothing written, nothing said
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

  desktop.folders.answer = dir.Path().string();
  Click("Command5");
  EXPECT_EQ(ReadFileBytes(dir / "Win_Product_KEY.txt"),
            std::string(kXpKey) + "\r\n\r\n" + kVersion + "\r\n\r\nCopied using Mirabex!");
  EXPECT_TRUE(answerer.messages.empty());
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
  ui::Form1 form98(*windows98, "W98BOX", desktop.Services());
  QTest::mouseClick(&Find<QPushButton>(form98, "Command3"), Qt::LeftButton);
  EXPECT_FALSE(form98.PanelFrame(Panel::Encryption)->isHidden());
  EXPECT_TRUE(form98.PanelFrame(Panel::Windows98)->isHidden());
  EXPECT_EQ(Find<ui::ExactTextEdit>(form98, "Text10").AnsiText(),
            "Windows Version: Microsoft Windows 98\r\nComputer Name: W98BOX\r\n"
            "KeyCode Used For Installtion: AAAAA-BBBBB-CCCCC-DDDDD-EEEEE");
}

TEST_F(Form1Reports, AKeyReportEncipheredAndSavedReadsBackAfterReopening) {
  Click("Command7");
  const std::string report = Report();
  Find<QLineEdit>(form, "Text9").setText("my key");
  Click("Command39");
  ASSERT_NE(Report(), report);

  DialogAnswerer answerer;
  desktop.folders.answer = dir.Path().string();
  Click("Command38");
  ASSERT_EQ(answerer.messages.size(), 1u);
  EXPECT_EQ(answerer.messages[0].substr(0, 19), "File Saved on.>>   ");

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
