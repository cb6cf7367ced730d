#pragma once

#include <string>
#include <string_view>

namespace mirabex::platform {

inline constexpr std::string_view kFolderDialogTitle =
    "Select a folder Or a Drive, To save the File. Your File will be saved on Selected location:";

// The question for a folder to save in.
class FolderDialog {
 public:
  virtual ~FolderDialog() = default;
  // The chosen folder's full path (UTF-8), or empty text when the user chose
  // nothing or the dialog failed.
  virtual std::string brome() = 0;
};

}  // namespace mirabex::platform
