#pragma once

// Dialogs that answer from a script, so that no test waits for a person.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_open_dialog.h"
#include "platform/folder_dialog.h"

namespace mirabex::test {

class ScriptedFolderDialog : public platform::FolderDialog {
 public:
  std::string answer;  // empty: the user cancels
  int asked = 0;

  std::string brome() override {
    ++asked;
    return answer;
  }
};

class ScriptedFileOpenDialog : public platform::FileOpenDialog {
 public:
  std::optional<std::filesystem::path> answer;  // none: the user cancels
  std::int32_t answerFilterIndex = 1;
  std::uint32_t answerFlags = 0;  // added to the flags the dialog was given
  std::vector<platform::OpenDialogRecord> received;

  bool Show(platform::OpenDialogRecord& record) override {
    received.push_back(record);
    if (!answer) return false;
    record.file = Padded(answer->string());
    record.fileTitle = Padded(answer->filename().string());
    record.filterIndex = answerFilterIndex;
    record.flags |= answerFlags;
    return true;
  }

 private:
  static std::string Padded(std::string text) {
    text.resize(platform::kOpenDialogBufferSize, '\0');
    return text;
  }
};

}  // namespace mirabex::test
