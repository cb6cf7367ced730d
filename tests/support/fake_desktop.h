#pragma once

// The desktop as the windows see it, answered by doubles: scripted dialogs,
// a clipboard in memory and a printer that records its lines.

#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "platform/printer.h"
#include "tests/support/scripted_dialogs.h"
#include "ui/main/desktop_services.h"

namespace mirabex::test {

class MemoryClipboard : public platform::Clipboard {
 public:
  std::string text;
  bool Clear() override {
    text.clear();
    return true;
  }
  bool SetText(std::string_view ansiText) override {
    text = ansiText;
    return true;
  }
  std::string Text() override { return text; }
};

class RecordingPrinter : public platform::Printer {
 public:
  std::vector<std::string> lines;
  void PrintLine(std::string_view ansiLine) override { lines.emplace_back(ansiLine); }
};

struct FakeDesktop {
  ScriptedFolderDialog folders;
  ScriptedFileOpenDialog openDialog;
  MemoryClipboard clipboard;
  RecordingPrinter printer;

  ui::DesktopServices Services() { return {folders, openDialog, clipboard, printer}; }
};

}  // namespace mirabex::test
