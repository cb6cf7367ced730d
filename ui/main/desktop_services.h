#pragma once

// The desktop services the main window's buttons use. The program passes the
// Qt ones; tests pass doubles that answer without a person. The printer keeps
// its document open as long as it lives, so it outlives the window.

#include "platform/clipboard.h"
#include "platform/file_open_dialog.h"
#include "platform/folder_dialog.h"
#include "platform/printer.h"

namespace mirabex::ui {

struct DesktopServices {
  platform::FolderDialog& folders;
  platform::FileOpenDialog& openDialog;
  platform::Clipboard& clipboard;
  platform::Printer& printer;
};

}  // namespace mirabex::ui
