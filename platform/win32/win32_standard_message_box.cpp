#include <string>
#include <windows.h>

#include "core/settings.h"
#include "platform/win32/win32_desktop.h"

namespace mirabex::platform::win32 {
namespace {

UINT IconStyle(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning: return MB_ICONWARNING;
    case MessageIcon::Critical: return MB_ICONERROR;
    case MessageIcon::None: break;
  }
  return 0;
}

}  // namespace

void Win32StandardMessageBox::Show(std::string_view ansiText, MessageIcon icon) {
  const std::string text(ansiText);
  const std::string title(settings::kApplicationTitle);
  MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_TASKMODAL | IconStyle(icon));
}

}  // namespace mirabex::platform::win32
