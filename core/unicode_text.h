#pragma once

// Conversions between UTF-8 and UTF-16, for the stores, which hold names and
// strings in UTF-16. Malformed input becomes U+FFFD; a lone surrogate passes
// through unchanged, as Windows keeps it.

#include <string>
#include <string_view>

namespace mirabex::unicode {

// Decodes the UTF-8 sequence at `pos` and advances past it.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

}  // namespace mirabex::unicode
