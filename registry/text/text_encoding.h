#pragma once

// The encodings a registry text file comes in, and the conversion of its
// bytes to and from the UTF-8 text its parser and writer work on. REGEDIT4
// files are ANSI; "Windows Registry Editor Version 5.00" files are UTF-16LE
// with a byte-order mark, or UTF-8 with or without one; Wine writes UTF-8.

#include <string>
#include <string_view>

namespace mirabex::registry {

enum class TextEncoding { Ansi, Utf8, Utf8WithBom, Utf16LeWithBom };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Utf8;
  std::string error;  // "line N: reason" when the bytes are not text of their encoding
};

// Decodes a file's bytes: by its byte-order mark, else as ANSI when `ansi`
// says so, else as UTF-8. The mark is not part of the text. UTF-8 bytes
// become the text itself, without a copy.
DecodedText DecodeRegistryText(std::string bytes, bool ansi);

// The bytes of `utf8` in `encoding`, its byte-order mark included.
std::string EncodeRegistryText(std::string_view utf8, TextEncoding encoding);

}  // namespace mirabex::registry
