#pragma once

// Test input in the encodings registry text files come in, made without the
// code under test.

#include <string>
#include <string_view>

#include "core/ansi_text.h"
#include "core/unicode_text.h"

namespace mirabex::test {

enum class FileEncoding { Utf8, Utf8WithBom, Utf16LeWithBom, Ansi };

inline std::string EncodeText(std::string_view utf8, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Utf8: return std::string(utf8);
    case FileEncoding::Utf8WithBom: return "\xEF\xBB\xBF" + std::string(utf8);
    case FileEncoding::Ansi: return ansi::FromUtf8(utf8);
    case FileEncoding::Utf16LeWithBom: break;
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : unicode::Utf16FromUtf8(utf8)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace mirabex::test
