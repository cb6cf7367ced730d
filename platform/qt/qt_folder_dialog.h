#pragma once

#include "platform/folder_dialog.h"

namespace mirabex::platform {

// The folder question as a Qt dialog: no owner window, starting at the top
// of the file system so that any drive or folder can be chosen.
class QtFolderDialog : public FolderDialog {
 public:
  std::string brome() override;
};

}  // namespace mirabex::platform
