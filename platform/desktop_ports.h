#pragma once

// The desktop services the windows reach, one struct handed to every
// presenter: the program gives the toolkit's, tests give fakes. Nothing
// reaches the desktop any other way.

#include "platform/clipboard.h"
#include "platform/event_pump.h"
#include "platform/file_open_dialog.h"
#include "platform/folder_dialog.h"
#include "platform/key_installer.h"
#include "platform/printer.h"
#include "platform/program_starter.h"
#include "platform/result_dialog.h"
#include "platform/standard_message_box.h"
#include "platform/web_browser.h"

namespace mirabex::platform {

struct DesktopPorts {
  Clipboard& clipboard;
  Printer& printer;  // keeps its document open as long as it lives
  FolderDialog& folders;
  FileOpenDialog& openDialog;
  WebBrowser& browser;
  ResultDialog& resultDialog;
  ProgramStarter& programs;
  StandardMessageBox& messageBox;
  EventPump& events;
  // None where the platform has no management service: installing fails.
  KeyInstaller* keyInstaller = nullptr;
};

}  // namespace mirabex::platform
