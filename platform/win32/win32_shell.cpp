#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#include <string>

#include "core/ansi_text.h"
#include "platform/win32/win32_desktop.h"

namespace mirabex::platform::win32 {
namespace {

// ShellExecuteA reports success with a value above 32.
bool Started(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }

}  // namespace

bool Win32WebBrowser::Open(const std::string& url) {
  const std::string address = ansi::FromUtf8(url);
  return Started(ShellExecuteA(nullptr, "open", "explorer.exe", address.c_str(), nullptr, SW_SHOWNORMAL));
}

void Win32WebBrowser::Beep() { MessageBeep(MB_OK); }

bool Win32ProgramStarter::Start(std::string_view ansiProgramName) {
  const std::string program(ansiProgramName);
  return Started(ShellExecuteA(GetDesktopWindow(), "Open", program.c_str(), "", "", SW_SHOWNORMAL));
}

}  // namespace mirabex::platform::win32
