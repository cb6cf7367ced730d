#pragma once

// What the report buttons of the Windows panel and the Office key window do.
// Box values come as the widgets hold them, in UTF-8.

#include <string_view>

#include "platform/clipboard.h"
#include "platform/folder_dialog.h"
#include "platform/printer.h"
#include "presenters/main/save_in_chosen_folder.h"

namespace mirabex::presenters {

// "Copy": the key alone, as plain text. Clearing and setting are each tried
// even when the other fails.
void CopyWindowsKey(platform::Clipboard& clipboard, std::string_view utf8Key);

// "Save": "Win_Product_KEY.txt" in the chosen folder; only a failure is shown.
void SaveWindowsKeyReport(platform::FolderDialog& folders, platform::ResultDialog& resultDialog,
                          std::string_view utf8Key, std::string_view utf8Version);

// " Save" of the Office key window: "Office_Key.txt" in the chosen folder.
void SaveOfficeKeyReport(platform::FolderDialog& folders, platform::ResultDialog& resultDialog,
                         std::string_view utf8ProductName, std::string_view utf8Key);

// "Print": six lines added to the printer's open document.
void PrintWindowsKeyReport(platform::Printer& printer, std::string_view utf8Key, std::string_view utf8Version);

}  // namespace mirabex::presenters
