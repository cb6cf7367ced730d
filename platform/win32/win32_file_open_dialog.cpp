#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>
#include <cstddef>
#include <string>

#include "core/ansi_text.h"
#include "platform/win32/win32_desktop.h"

namespace mirabex::platform::win32 {
namespace {

// The record's form of OPENFILENAMEA, the one every Windows takes.
constexpr DWORD kOpenFileNameSize = 76;

// A buffer of the dialog, from the record's UTF-8 (already NUL-padded).
std::string AnsiBuffer(const std::string& utf8) {
  std::string buffer = ansi::FromUtf8(utf8);
  buffer.resize(kOpenDialogBufferSize, '\0');
  return buffer;
}

const char* NullIfEmpty(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

bool Win32FileOpenDialog::Show(OpenDialogRecord& record) {
  std::string file = AnsiBuffer(record.file);
  std::string fileTitle = AnsiBuffer(record.fileTitle);
  const std::string filter = ansi::FromUtf8(record.filter);
  const std::string initialFolder = ansi::FromUtf8(record.initialFolder);
  const std::string title = ansi::FromUtf8(record.title);
  const std::string defaultExtension = ansi::FromUtf8(record.defaultExtension);

  OPENFILENAMEA question{};
  question.lStructSize = kOpenFileNameSize;
  question.hwndOwner = reinterpret_cast<HWND>(static_cast<INT_PTR>(record.owner));
  question.lpstrFilter = NullIfEmpty(filter);
  question.nFilterIndex = static_cast<DWORD>(record.filterIndex);
  question.lpstrFile = file.data();
  question.nMaxFile = kOpenDialogBufferSize;
  question.lpstrFileTitle = fileTitle.data();
  question.nMaxFileTitle = kOpenDialogBufferSize;
  question.lpstrInitialDir = NullIfEmpty(initialFolder);
  question.lpstrTitle = NullIfEmpty(title);
  question.lpstrDefExt = NullIfEmpty(defaultExtension);
  question.Flags = record.flags;
  if (!GetOpenFileNameA(&question)) return false;

  record.file = ansi::ToUtf8(file);
  record.fileTitle = ansi::ToUtf8(fileTitle);
  record.filterIndex = static_cast<std::int32_t>(question.nFilterIndex);
  record.flags = question.Flags;
  return true;
}

}  // namespace mirabex::platform::win32
