#pragma once

// The Office key window's Win32 view: a fixed dialog with its caption and
// only the close box, owned by the main window, centred on it and modal.

#include "ui/win32/win32_window.h"

namespace mirabex::ui::win32 {

class Form3 final : public Win32Window {
 public:
  explicit Form3(const Win32Window& owner);
};

}  // namespace mirabex::ui::win32
