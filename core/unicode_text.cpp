#include "core/unicode_text.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirabex::unicode {

// Decodes one UTF-8 sequence at `pos`; malformed input yields U+FFFD and
// advances by one byte so that decoding always ends.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + static_cast<std::size_t>(length) > utf8.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(length);
  return codePoint;
}

namespace {

std::size_t Utf8Length(char32_t codePoint) {
  return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 bytes of `codePoint` at `out`; returns the end.
char* WriteUtf8(char* out, char32_t codePoint) {
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(WriteUtf8(bytes, codePoint) - bytes));
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = NextCodePoint(utf8, pos);
    if (codePoint >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(codePoint);
    }
  }
  return out;
}

namespace {

// Calls `use` with each code point of `count` code units, each read by
// `unitAt`, joining surrogate pairs.
template <typename UnitAt, typename Use>
void ForEachCodePoint(std::size_t count, UnitAt unitAt, Use use) {
  for (std::size_t i = 0; i < count; ++i) {
    char32_t codePoint = unitAt(i);
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < count && unitAt(i + 1) >= 0xDC00 &&
        unitAt(i + 1) <= 0xDFFF) {
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (unitAt(++i) - 0xDC00);
    }
    use(codePoint);
  }
}

// Measured first, then written in place: nothing grows, and no room is spare.
template <typename UnitAt>
void AppendUtf8FromUnits(std::string& out, std::size_t count, UnitAt unitAt) {
  std::size_t size = 0;
  ForEachCodePoint(count, unitAt, [&size](char32_t codePoint) { size += Utf8Length(codePoint); });
  const std::size_t start = out.size();
  out.resize(start + size);
  char* at = out.data() + start;
  ForEachCodePoint(count, unitAt, [&at](char32_t codePoint) { at = WriteUtf8(at, codePoint); });
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

std::uint64_t WordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

bool IsAsciiUnit(std::string_view bytes, std::size_t pos) {
  return static_cast<unsigned char>(bytes[pos]) < 0x80 && bytes[pos + 1] == 0;
}

}  // namespace

// Whole files are checked through it: 32 bytes are tested at a time while
// they are all ASCII, then 8. The last bytes are tested in one word,
// overlapping those before.
std::size_t AsciiPrefixLengthOfAny(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::size_t pos = 0;
  while (pos + 32 <= text.size() && ((WordAt(text.data() + pos) | WordAt(text.data() + pos + 8) |
                                      WordAt(text.data() + pos + 16) | WordAt(text.data() + pos + 24)) &
                                     kHighBits) == 0) {
    pos += 32;
  }
  while (pos + kWord <= text.size() && (WordAt(text.data() + pos) & kHighBits) == 0) pos += kWord;
  if (pos + kWord > text.size() && text.size() >= 4 &&
      ShortTextIsAscii(text.substr(text.size() - std::min(text.size(), kWord)))) {
    return text.size();
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

// Sixteen bytes at a time where the processor compares them so, then eight.
std::size_t AsciiUnitsPrefixLength(std::string_view bytes) {
  constexpr std::uint64_t kNotAscii = 0xFF80FF80FF80FF80ull;
  std::size_t pos = 0;
#if defined(__SSE2__)
  const __m128i notAscii = _mm_set1_epi64x(static_cast<long long>(kNotAscii));
  for (; pos + 16 <= bytes.size(); pos += 16) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + pos));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(units, notAscii), _mm_setzero_si128())) != 0xFFFF) break;
  }
#endif
  if constexpr (kLittleEndian) {
    while (pos + 8 <= bytes.size() && (WordAt(bytes.data() + pos) & kNotAscii) == 0) pos += 8;
  }
  while (pos + 2 <= bytes.size() && IsAsciiUnit(bytes, pos)) pos += 2;
  return pos;
}

namespace {

// The low bytes of four ASCII units, whose high bytes are zero, side by side.
std::uint64_t PackedLowBytes(std::uint64_t word) {
  word = (word | (word >> 8)) & 0x0000FFFF0000FFFFull;
  return (word | (word >> 16)) & 0x00000000FFFFFFFFull;
}

}  // namespace

// Sixteen units at a time where the processor packs them, then eight.
void CopyAsciiUnits(std::string_view units, char* to) {
  std::size_t pos = 0;
#if defined(__SSE2__)
  for (; pos + 32 <= units.size(); pos += 32, to += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units.data() + pos));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units.data() + pos + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(first, second));
  }
#endif
  if constexpr (kLittleEndian) {
    for (; pos + 16 <= units.size(); pos += 16, to += 8) {
      const std::uint64_t packed =
          PackedLowBytes(WordAt(units.data() + pos)) | PackedLowBytes(WordAt(units.data() + pos + 8)) << 32;
      std::memcpy(to, &packed, sizeof packed);
    }
  }
  for (; pos < units.size(); pos += 2) *to++ = units[pos];
}

void AppendAsciiUnits(std::string& out, std::string_view asciiUnits) {
  const std::size_t start = out.size();
  out.resize(start + asciiUnits.size() / 2);
  CopyAsciiUnits(asciiUnits, out.data() + start);
}

namespace {

void AppendUtf8FromAnyUtf16Bytes(std::string& out, std::string_view bytes) {
  AppendUtf8FromUnits(out, bytes.size() / 2, [bytes](std::size_t i) { return Utf16UnitAt(bytes, i); });
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  AppendUtf8FromUnits(out, utf16.size(), [utf16](std::size_t i) { return utf16[i]; });
  return out;
}

// Registry text is mostly ASCII: its runs are copied by their low bytes, and
// only the rest, which no surrogate pair straddles, is decoded unit by unit.
void AppendUtf8FromUtf16Bytes(std::string& out, std::string_view bytes) {
  bytes = bytes.substr(0, bytes.size() & ~std::size_t{1});
  while (!bytes.empty()) {
    const std::size_t ascii = AsciiUnitsPrefixLength(bytes);
    AppendAsciiUnits(out, bytes.substr(0, ascii));
    bytes.remove_prefix(ascii);
    std::size_t other = 0;
    while (other < bytes.size() && !IsAsciiUnit(bytes, other)) other += 2;
    AppendUtf8FromAnyUtf16Bytes(out, bytes.substr(0, other));
    bytes.remove_prefix(other);
  }
}

std::u16string Utf16FromBytes(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  Utf16FromBytes(bytes, text);
  return text;
}

void Utf16FromBytes(std::span<const std::uint8_t> bytes, std::u16string& text) {
  text.resize(bytes.size() / 2);
  if (text.empty()) return;  // an empty span may hold no bytes at all
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
  } else {
    for (std::size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
  }
}

std::u16string Utf16FromBytes(std::string_view bytes) {
  return Utf16FromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> BytesFromUtf16(std::u16string_view text) {
  std::vector<std::uint8_t> bytes(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
  return bytes;
}

}  // namespace mirabex::unicode
