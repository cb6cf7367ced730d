#pragma once

// ANSI text to and from the UTF-16 of the Windows wide-character calls,
// through the one conversion of core.

#include <string>
#include <string_view>

#include "core/ansi_text.h"

namespace mirabex::platform::win32 {

inline std::wstring WideFromAnsi(std::string_view ansi) {
  const std::u16string utf16 = ansi::ToUtf16(ansi);
  return {utf16.begin(), utf16.end()};
}

inline std::string AnsiFromWide(std::wstring_view wide) {
  return ansi::FromUtf16(std::u16string(wide.begin(), wide.end()));
}

}  // namespace mirabex::platform::win32
