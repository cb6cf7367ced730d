#include "presenters/main/report_actions.h"

#include "core/ansi_text.h"
#include "core/key_reports.h"

namespace mirabex::presenters {

void CopyWindowsKey(platform::Clipboard& clipboard, std::string_view utf8Key) {
  clipboard.Clear();
  clipboard.SetText(ansi::FromUtf8(reports::CopiedKey(utf8Key)));
}

void SaveWindowsKeyReport(platform::FolderDialog& folders, platform::ResultDialog& resultDialog,
                          std::string_view utf8Key, std::string_view utf8Version) {
  SaveInChosenFolder(folders, resultDialog, reports::kWindowsKeyFileName, reports::WindowsKeyFile(utf8Key, utf8Version),
                     OnSuccess::SayNothing);
}

void SaveOfficeKeyReport(platform::FolderDialog& folders, platform::ResultDialog& resultDialog,
                         std::string_view utf8ProductName, std::string_view utf8Key) {
  SaveInChosenFolder(folders, resultDialog, reports::kOfficeKeyFileName,
                     reports::OfficeKeyFile(utf8ProductName, utf8Key), OnSuccess::SayNothing);
}

void PrintWindowsKeyReport(platform::Printer& printer, std::string_view utf8Key, std::string_view utf8Version) {
  for (const std::string& line : reports::PrintedLines(utf8Key, utf8Version)) printer.PrintLine(ansi::FromUtf8(line));
}

}  // namespace mirabex::presenters
