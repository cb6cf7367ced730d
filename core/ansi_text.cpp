#include "core/ansi_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/code_page.h"
#include "core/unicode_text.h"

namespace mirabex::ansi {
namespace {

using unicode::AppendUtf8;
using unicode::NextCodePoint;

char32_t UpperCase(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1 letters
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs upper and lower case on neighbouring code points.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool lower = oddPairs ? (c % 2 == 0) : (c % 2 == 1);
    return lower ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

// Every code page keeps ASCII as it is, and registry names are mostly ASCII:
// the texts checked are every name and path of each open, query and
// enumeration.
bool IsAscii(std::string_view text) { return unicode::AsciiPrefixLength(text) == text.size(); }

// Four units at a time, without a branch on each.
bool IsAscii(std::u16string_view text) {
  constexpr std::uint64_t kNonAsciiBits = 0xFF80FF80FF80FF80;
  constexpr std::size_t kUnitsPerWord = sizeof(std::uint64_t) / sizeof(char16_t);
  std::uint64_t bits = 0;
  std::size_t at = 0;
  for (; at + kUnitsPerWord <= text.size(); at += kUnitsPerWord) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    bits |= word;
  }
  for (; at < text.size(); ++at) bits |= text[at];
  return (bits & kNonAsciiBits) == 0;
}

char AsciiUpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The text of `count` UTF-16 units, each read by `unitAt`, into `out`.
template <typename UnitAt>
void FromUnits(std::string& out, std::size_t count, UnitAt unitAt) {
  const CodePage& codePage = ActiveCodePage();
  out.clear();
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = unitAt(i);
    const bool pair =
        unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF;
    if (pair) {
      ++i;  // a surrogate pair is one character, and never in the code page
      out += kSubstitute;
      continue;
    }
    out += static_cast<char>(codePage.ByteOf(unit).value_or(kSubstitute));
  }
}

// What a conversion into `storage` gave, as a text of its own.
std::string Owned(std::string_view converted, std::string&& storage) {
  return converted.data() == storage.data() ? std::move(storage) : std::string(converted);
}

}  // namespace

char32_t CodePointOf(unsigned char byte) { return ActiveCodePage().CodePointOf(byte); }

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  const std::string_view converted = FromUtf8(utf8, out);
  return Owned(converted, std::move(out));
}

std::string ToUtf8(std::string_view ansi) {
  std::string out;
  const std::string_view converted = ToUtf8(ansi, out);
  return Owned(converted, std::move(out));
}

std::string_view FromUtf8(std::string_view utf8, std::string& storage) {
  if (IsAscii(utf8)) return utf8;
  const CodePage& codePage = ActiveCodePage();
  storage.clear();
  storage.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    storage += static_cast<char>(codePage.ByteOf(NextCodePoint(utf8, pos)).value_or(kSubstitute));
  }
  return storage;
}

std::string_view ToUtf8(std::string_view ansi, std::string& storage) {
  if (IsAscii(ansi)) return ansi;
  const CodePage& codePage = ActiveCodePage();
  storage.clear();
  storage.reserve(ansi.size());
  for (char c : ansi) AppendUtf8(storage, codePage.CodePointOf(static_cast<unsigned char>(c)));
  return storage;
}

std::string FromUtf16(std::u16string_view utf16) {
  std::string out;
  FromUtf16(utf16, out);
  return out;
}

void FromUtf16(std::u16string_view utf16, std::string& out) {
  if (IsAscii(utf16)) {
    out.assign(utf16.begin(), utf16.end());
    return;
  }
  FromUnits(out, utf16.size(), [utf16](std::size_t i) { return utf16[i]; });
}

void FromUtf16Bytes(std::string_view bytes, std::string& out) {
  bytes = bytes.substr(0, bytes.size() & ~std::size_t{1});
  out.clear();
  if (unicode::AsciiUnitsPrefixLength(bytes) == bytes.size()) {
    unicode::AppendAsciiUnits(out, bytes);
    return;
  }
  FromUnits(out, bytes.size() / 2, [bytes](std::size_t i) { return unicode::Utf16UnitAt(bytes, i); });
}

std::u16string ToUtf16(std::string_view ansi) {
  const CodePage& codePage = ActiveCodePage();
  std::u16string out;
  out.reserve(ansi.size());
  for (char c : ansi) out += static_cast<char16_t>(codePage.CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

bool IsRepresentable(std::string_view utf8) {
  const CodePage& codePage = ActiveCodePage();
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (!codePage.ByteOf(NextCodePoint(utf8, pos))) return false;
  }
  return true;
}

std::string UpperCaseUtf8(std::string_view utf8) {
  std::string out;
  UpperCaseUtf8(utf8, out);
  return out;
}

void UpperCaseUtf8(std::string_view utf8, std::string& out) {
  out.clear();
  if (IsAscii(utf8)) {
    out.resize(utf8.size());
    std::transform(utf8.begin(), utf8.end(), out.begin(), AsciiUpperCase);
    return;
  }
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {  // fast path: registry names are mostly ASCII
      out += AsciiUpperCase(static_cast<char>(lead));
      ++pos;
      continue;
    }
    AppendUtf8(out, UpperCase(NextCodePoint(utf8, pos)));
  }
}

bool SameUpperCaseUtf8(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpperCase(x) == AsciiUpperCase(y); });
  }
  return UpperCaseUtf8(a) == UpperCaseUtf8(b);
}

// Upper-casing goes character by character and keeps ASCII as ASCII, so
// that an ASCII part the two share in upper case leaves the rest to decide.
std::strong_ordering CompareUpperCaseUtf8(std::string_view a, std::string_view b) {
  const std::size_t shared = std::min(a.size(), b.size());
  for (std::size_t at = 0; at < shared; ++at) {
    const auto x = static_cast<unsigned char>(a[at]);
    const auto y = static_cast<unsigned char>(b[at]);
    if ((x | y) >= 0x80) return UpperCaseUtf8(a.substr(at)).compare(UpperCaseUtf8(b.substr(at))) <=> 0;
    const auto upperX = static_cast<unsigned char>(AsciiUpperCase(static_cast<char>(x)));
    const auto upperY = static_cast<unsigned char>(AsciiUpperCase(static_cast<char>(y)));
    if (upperX != upperY) return upperX <=> upperY;
  }
  return a.size() <=> b.size();
}

}  // namespace mirabex::ansi
