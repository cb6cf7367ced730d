#include <cstring>
#include <windows.h>

#include "platform/win32/win32_desktop.h"

namespace mirabex::platform::win32 {
namespace {

// Open and closed as a pair; another program may hold the clipboard a moment.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      open_ = OpenClipboard(owner) != 0;
      if (!open_) Sleep(10);
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

Win32Clipboard::Win32Clipboard()
    : owner_(
          CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr)) {}

Win32Clipboard::~Win32Clipboard() {
  if (owner_) DestroyWindow(static_cast<HWND>(owner_));
}

bool Win32Clipboard::Clear() {
  const OpenedClipboard clipboard(static_cast<HWND>(owner_));
  return clipboard && EmptyClipboard() != 0;
}

bool Win32Clipboard::SetText(std::string_view ansiText) {
  const OpenedClipboard clipboard(static_cast<HWND>(owner_));
  if (!clipboard || !EmptyClipboard()) return false;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, ansiText.size() + 1);
  if (!memory) return false;
  auto* bytes = static_cast<char*>(GlobalLock(memory));
  if (!bytes) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(bytes, ansiText.data(), ansiText.size());
  bytes[ansiText.size()] = '\0';
  GlobalUnlock(memory);
  if (!SetClipboardData(CF_TEXT, memory)) {
    GlobalFree(memory);  // still ours: the clipboard did not take it
    return false;
  }
  return true;
}

std::string Win32Clipboard::Text() {
  const OpenedClipboard clipboard(static_cast<HWND>(owner_));
  if (!clipboard) return {};
  HANDLE memory = GetClipboardData(CF_TEXT);
  if (!memory) return {};
  const auto* bytes = static_cast<const char*>(GlobalLock(memory));
  if (!bytes) return {};
  // The block may be larger than its text, and need not hold a NUL at all.
  const std::string text(bytes, strnlen(bytes, GlobalSize(memory)));
  GlobalUnlock(memory);
  return text;
}

}  // namespace mirabex::platform::win32
