#include "platform/win32/utf8_command_line.h"

#include <windows.h>
// shellapi.h needs what windows.h declares.
#include <shellapi.h>

#include "core/unicode_text.h"

namespace mirabex::platform {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string Utf8Argument(const wchar_t* argument) {
  std::u16string text;
  for (const wchar_t* unit = argument; *unit; ++unit) text += static_cast<char16_t>(*unit);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      text[i] = u'\uFFFD';
    }
  }
  return unicode::Utf8FromUtf16(text);
}

}  // namespace

std::vector<std::string> Utf8CommandLine() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!arguments) return {};
  std::vector<std::string> utf8;
  for (int i = 0; i < count; ++i) utf8.push_back(Utf8Argument(arguments[i]));
  ::LocalFree(arguments);
  return utf8;
}

}  // namespace mirabex::platform
