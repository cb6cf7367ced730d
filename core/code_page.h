#pragma once

// A single-byte code page: the Unicode character of each byte. The bytes
// below 0x80 are ASCII in every code page the system runs with; the upper
// half is the code page's own.

#include <array>
#include <optional>
#include <utility>

namespace mirabex::ansi {

class CodePage {
 public:
  // The characters of the bytes 0x80..0xFF.
  using UpperHalf = std::array<char32_t, 128>;

  // A byte the table leaves without a character of its own (none, an ASCII
  // one, or one an earlier byte has) keeps the character of its own value, as
  // Windows does for the bytes Windows-1252 leaves undefined: every byte then
  // has one, and any byte sequence survives a round trip through Unicode.
  explicit CodePage(const UpperHalf& upperHalf);

  static const CodePage& Windows1252();

  char32_t CodePointOf(unsigned char byte) const;
  std::optional<unsigned char> ByteOf(char32_t codePoint) const;

 private:
  UpperHalf upperHalf_{};
  std::array<std::pair<char32_t, unsigned char>, 128> bytesByCodePoint_{};  // sorted by code point
};

// The code page of the system's ANSI texts: on Windows the system's active
// code page, where it is a single-byte one; Windows-1252 elsewhere, and on a
// Windows whose code page takes more than one byte for a character (the East
// Asian ones, UTF-8), since the system's texts are one byte per character.
// Core defines it off Windows; on Windows every program links the definition
// that asks the system (platform/win32/active_code_page.cpp).
const CodePage& ActiveCodePage();

}  // namespace mirabex::ansi
