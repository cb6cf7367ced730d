#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "core/ansi_text.h"
#include "platform/win32/win32_desktop.h"

namespace mirabex::platform::win32 {

std::string Win32FolderDialog::brome() {
  // The shell's dialog needs COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::string title(kFolderDialogTitle);
  BROWSEINFOA question{};
  question.lpszTitle = title.c_str();
  std::string folder;
  if (LPITEMIDLIST chosen = SHBrowseForFolderA(&question)) {
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDListA(chosen, path)) folder = ansi::ToUtf8(path);
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return folder;
}

}  // namespace mirabex::platform::win32
