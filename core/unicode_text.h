#pragma once

// Conversions between UTF-8 and UTF-16, for the stores, which hold names and
// strings in UTF-16. Malformed input becomes U+FFFD; a lone surrogate passes
// through unchanged, as Windows keeps it.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirabex::unicode {

// Decodes the UTF-8 sequence at `pos` and advances past it.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);

// Whether a text of 4 to 16 bytes is all ASCII: its first and last word,
// which may overlap, are tested.
inline bool ShortTextIsAscii(std::string_view text) {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (text.size() >= sizeof first) {
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
  } else {
    std::memcpy(&first, text.data(), sizeof(std::uint32_t));
    std::memcpy(&last, text.data() + text.size() - sizeof(std::uint32_t), sizeof(std::uint32_t));
  }
  return ((first | last) & 0x8080808080808080ull) == 0;
}

// The same as AsciiPrefixLength, for any text.
std::size_t AsciiPrefixLengthOfAny(std::string_view text);

// How many bytes at the start of `text` are ASCII. Registry text is mostly
// ASCII, so the bytes are tested eight at a time, and most names, which are
// short, inline.
inline std::size_t AsciiPrefixLength(std::string_view text) {
  if (text.size() >= 4 && text.size() <= 16 && ShortTextIsAscii(text)) return text.size();
  return AsciiPrefixLengthOfAny(text);
}
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf16FromUtf8(std::string_view utf8);

// UTF-16LE bytes and back; an odd last byte is dropped.
std::u16string Utf16FromBytes(std::span<const std::uint8_t> bytes);
std::u16string Utf16FromBytes(std::string_view bytes);
// The same into `text`, whose room is reused.
void Utf16FromBytes(std::span<const std::uint8_t> bytes, std::u16string& text);
std::vector<std::uint8_t> BytesFromUtf16(std::u16string_view text);
std::string Utf8FromUtf16(std::u16string_view utf16);
// Appends UTF-16LE bytes to `out` as UTF-8, without a copy in between; an
// odd last byte is dropped.
void AppendUtf8FromUtf16Bytes(std::string& out, std::string_view bytes);

// The `i`th unit of UTF-16LE `bytes`, which hold it whole.
inline char16_t Utf16UnitAt(std::string_view bytes, std::size_t i) {
  return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) | static_cast<unsigned char>(bytes[2 * i + 1])
                                                                              << 8);
}

// How many bytes at the start of UTF-16LE `bytes` are ASCII units, whole;
// sixteen or eight bytes are tested at a time.
std::size_t AsciiUnitsPrefixLength(std::string_view bytes);
// Appends the low bytes of UTF-16LE ASCII units, such as
// AsciiUnitsPrefixLength measures, to `out`: their text in any code page.
void AppendAsciiUnits(std::string& out, std::string_view asciiUnits);
// The same written at `to`, which has room for them.
void CopyAsciiUnits(std::string_view asciiUnits, char* to);

}  // namespace mirabex::unicode
