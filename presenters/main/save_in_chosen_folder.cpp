#include "presenters/main/save_in_chosen_folder.h"

#include "core/ansi_text.h"
#include "core/key_reports.h"
#include "platform/file_in_folder.h"
#include "platform/text_file.h"

namespace mirabex::presenters {
namespace {

std::string FolderMessage(std::string_view head, std::string_view folder) {
  return std::string(head) + std::string(reports::kLineBreak) + ansi::FromUtf8(folder) +
         std::string(reports::kLineBreak) + " click ok to Continue..";
}

}  // namespace

std::string SavedMessage(std::string_view folder) { return FolderMessage("File Saved on.>>   ", folder); }

std::string SaveFailedMessage(std::string_view folder) {
  return FolderMessage("Could not save the file on.>>   ", folder);
}

bool SaveInChosenFolder(platform::FolderDialog& folders, platform::ResultDialog& resultDialog,
                        std::string_view fileName, std::string_view utf8Text, OnSuccess onSuccess) {
  const std::string folder = folders.brome();
  if (folder.empty()) return false;
  const bool saved = platform::WriteUtf8TextFile(platform::FileInFolder(folder, fileName), utf8Text).ok;
  if (!saved) {
    resultDialog.ShowMessage(SaveFailedMessage(folder));
  } else if (onSuccess == OnSuccess::Confirm) {
    resultDialog.ShowMessage(SavedMessage(folder));
  }
  return saved;
}

}  // namespace mirabex::presenters
