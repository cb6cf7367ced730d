#include "presenters/main/report_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "platform/qt/qt_clipboard.h"
#include "tests/support/fake_ports.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_application.h"

namespace mirabex::presenters {
namespace {

using test::ReadFileBytes;
using test::TempDir;

const std::string kKey = "BCDFG-HJKMP-QRTVW-XY234-6789B";

class ReportActionsTest : public test::UiTest {
 protected:
  TempDir dir;
  test::ScriptedFolderDialog folders;
  test::ScriptedResultDialog messages;
};

TEST_F(ReportActionsTest, CopyLeavesExactlyTheKeyOnTheClipboard) {
  QGuiApplication::clipboard()->setText("something older and longer");
  platform::QtClipboard clipboard;
  CopyWindowsKey(clipboard, kKey);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kKey);
  EXPECT_EQ(clipboard.Text(), kKey);
}

TEST_F(ReportActionsTest, CopySetsTheTextEvenWhenClearingFails) {
  struct StubbornClipboard : platform::Clipboard {
    std::string text = "old";
    bool Clear() override { return false; }
    bool SetText(std::string_view ansiText) override {
      text = ansiText;
      return true;
    }
    std::string Text() override { return text; }
  } clipboard;
  CopyWindowsKey(clipboard, "Could not Read Product Key");
  EXPECT_EQ(clipboard.text, "Could not Read Product Key");
}

TEST_F(ReportActionsTest, SaveWritesTheWindowsKeyFileAndSaysNothing) {
  folders.answer = dir.Path().string();
  SaveWindowsKeyReport(folders, messages, kKey, "Microsoft Windows XP");
  EXPECT_EQ(ReadFileBytes(dir / "Win_Product_KEY.txt"),
            kKey + "\r\n\r\nMicrosoft Windows XP\r\n\r\nCopied using Mirabex!");
  // A second save replaces the file.
  SaveWindowsKeyReport(folders, messages, "", "");
  EXPECT_EQ(ReadFileBytes(dir / "Win_Product_KEY.txt"), "\r\n\r\n\r\n\r\nCopied using Mirabex!");
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ReportActionsTest, SaveTheOfficeKeyFileIntoAFolderEndingInASeparator) {
  folders.answer = dir.Path().string() + "/";  // as a drive's root comes back
  SaveOfficeKeyReport(folders, messages, "Microsoft Office Professional Edition 2003", kKey);
  EXPECT_EQ(ReadFileBytes(dir / "Office_Key.txt"),
            "Microsoft Office Professional Edition 2003\r\n\r\n" + kKey + "\r\n\r\nCopied using Mirabex!");
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ReportActionsTest, CancelledFolderQuestionWritesAndSaysNothing) {
  SaveWindowsKeyReport(folders, messages, kKey, "XP");
  EXPECT_EQ(folders.asked, 1);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ReportActionsTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  test::WriteFileBytes(dir / "Win_Product_KEY.txt", "the earlier report");
  folders.answer = dir.Path().string();
  SaveWindowsKeyReport(folders, messages, kKey, "Windows \xE4\xB8\xAD");  // not in the code page
  EXPECT_EQ(ReadFileBytes(dir / "Win_Product_KEY.txt"), "the earlier report");

  folders.answer = (dir / "gone").string();
  SaveOfficeKeyReport(folders, messages, "Office", kKey);

  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0],
            "Could not save the file on.>>   \r\n" + dir.Path().string() + "\r\n click ok to Continue..");
  EXPECT_EQ(messages.messages[1],
            "Could not save the file on.>>   \r\n" + (dir / "gone").string() + "\r\n click ok to Continue..");
}

TEST_F(ReportActionsTest, PrintSendsTheSixLinesInOrder) {
  struct RecordingPrinter : platform::Printer {
    std::vector<std::string> lines;
    void PrintLine(std::string_view line) override { lines.emplace_back(line); }
  } printer;
  PrintWindowsKeyReport(printer, kKey, "Microsoft Windows XP");
  ASSERT_EQ(printer.lines.size(), 6u);
  EXPECT_EQ(printer.lines[0], kKey);
  EXPECT_EQ(printer.lines[1], " ");
  EXPECT_EQ(printer.lines[2], "Microsoft Windows XP");
  EXPECT_EQ(printer.lines[3], " Mirabex");
}

}  // namespace
}  // namespace mirabex::presenters
