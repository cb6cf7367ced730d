#include <windows.h>

#include "platform/win32/win32_desktop.h"

namespace mirabex::platform::win32 {

void DragByCaption(void* window) {
  ReleaseCapture();
  // The default handling moves the window until the button is released.
  SendMessageA(static_cast<HWND>(window), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

}  // namespace mirabex::platform::win32
