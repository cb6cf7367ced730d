#include "registry/text/text_encoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/ansi_text.h"
#include "core/unicode_text.h"
#include "registry/tree/value_data.h"

namespace mirabex::registry {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::string LineOf(std::string_view text, std::size_t offset) {
  return "line " +
         std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t WordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The offset of the first byte that is not part of a UTF-8 sequence, or npos.
std::size_t FirstInvalidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // Registry text is mostly ASCII: eight bytes are passed at a time.
    if (pos + 8 <= text.size() && (WordAt(text.data() + pos) & kHighBits) == 0) {
      pos += 8;
      continue;
    }
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    // A genuine U+FFFD takes three bytes; malformed input yields it for one.
    if (unicode::NextCodePoint(text, pos) == kReplacement && pos - start != 3) return start;
  }
  return std::string_view::npos;
}

// UTF-8 is its own text: the bytes become it in place, the mark dropped.
DecodedText FromUtf8(std::string bytes, std::size_t markSize, TextEncoding encoding) {
  const std::string_view text = std::string_view(bytes).substr(markSize);
  if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
    return {{}, encoding, LineOf(text, bad) + ": not valid UTF-8 text"};
  }
  bytes.erase(0, markSize);
  return {std::move(bytes), encoding, {}};
}

DecodedText FromUtf16Le(std::string_view bytes) {
  Utf16LeTextDecoder decoder(bytes.size());
  decoder.Add(bytes);
  return decoder.Finish();
}

bool IsAsciiUnit(std::string_view bytes, std::size_t pos) {
  return static_cast<unsigned char>(bytes[pos]) < 0x80 && bytes[pos + 1] == 0;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The length of the run of ASCII units at the start of UTF-16LE `bytes`, in
// bytes; eight bytes are tested at a time.
std::size_t AsciiRun(std::string_view bytes) {
  constexpr std::uint64_t kNotAscii = 0xFF80FF80FF80FF80ull;
  std::size_t pos = 0;
  if constexpr (kLittleEndian) {
    while (pos + 8 <= bytes.size() && (WordAt(bytes.data() + pos) & kNotAscii) == 0) pos += 8;
  }
  while (pos + 2 <= bytes.size() && IsAsciiUnit(bytes, pos)) pos += 2;
  return pos;
}

// Writes the low bytes of ASCII units, four units at a time.
void CopyLowBytes(std::string_view units, char* to) {
  std::size_t pos = 0;
  if constexpr (kLittleEndian) {
    for (; pos + 8 <= units.size(); pos += 8, to += 4) {
      const std::uint64_t word = WordAt(units.data() + pos);
      const auto packed = static_cast<std::uint32_t>((word & 0xFF) | ((word >> 8) & 0xFF00) |
                                                     ((word >> 16) & 0xFF0000) | ((word >> 24) & 0xFF000000));
      std::memcpy(to, &packed, sizeof packed);
    }
  }
  for (; pos < units.size(); pos += 2) *to++ = units[pos];
}

// Appends UTF-16LE `bytes` (whole units) as UTF-8: runs of ASCII by copying
// their low bytes; the rest, which no pair of units straddles, through the
// general conversion.
void AppendUtf8(std::string& utf8, std::string_view bytes) {
  bytes = bytes.substr(0, bytes.size() & ~std::size_t{1});
  while (!bytes.empty()) {
    const std::size_t ascii = AsciiRun(bytes);
    const std::size_t out = utf8.size();
    utf8.resize(out + ascii / 2);
    CopyLowBytes(bytes.substr(0, ascii), utf8.data() + out);
    bytes.remove_prefix(ascii);
    std::size_t other = 0;
    while (other < bytes.size() && !IsAsciiUnit(bytes, other)) other += 2;
    unicode::AppendUtf8FromUtf16Bytes(utf8, bytes.substr(0, other));
    bytes.remove_prefix(other);
  }
}

bool IsHighSurrogate(std::string_view unit) {
  const auto high = static_cast<unsigned char>(unit[1]);
  return high >= 0xD8 && high <= 0xDB;
}

}  // namespace

// UTF-8 takes half the bytes of UTF-16 for the ASCII most registry text is.
Utf16LeTextDecoder::Utf16LeTextDecoder(std::size_t expectedBytes) { utf8_.reserve(expectedBytes / 2); }

std::size_t Utf16LeTextDecoder::DecodeWhole(std::string_view bytes) {
  std::size_t whole = bytes.size() & ~std::size_t{1};
  if (whole >= 2 && IsHighSurrogate(bytes.substr(whole - 2))) whole -= 2;
  AppendUtf8(utf8_, bytes.substr(0, whole));
  return whole;
}

void Utf16LeTextDecoder::Add(std::string_view piece) {
  // What was held back is completed from the piece's first bytes.
  while (!held_.empty() && !piece.empty()) {
    const std::size_t take = std::min(piece.size(), 4 - held_.size());
    held_.append(piece.substr(0, take));
    piece.remove_prefix(take);
    held_.erase(0, DecodeWhole(held_));
  }
  if (!piece.empty()) held_.assign(piece.substr(DecodeWhole(piece)));
}

DecodedText Utf16LeTextDecoder::Finish() {
  if (held_.size() % 2 != 0) return {{}, TextEncoding::Utf16LeWithBom, "the UTF-16 text ends in half a character"};
  unicode::AppendUtf8FromUtf16Bytes(utf8_, held_);  // a pair's first unit alone, kept as Windows keeps it
  held_.clear();
  return {std::move(utf8_), TextEncoding::Utf16LeWithBom, {}};
}

DecodedText DecodeRegistryText(std::string bytes, bool ansi) {
  if (bytes.starts_with(kUtf16LeBom)) return FromUtf16Le(std::string_view(bytes).substr(kUtf16LeBom.size()));
  if (bytes.starts_with(kUtf8Bom)) return FromUtf8(std::move(bytes), kUtf8Bom.size(), TextEncoding::Utf8WithBom);
  if (ansi) return {ansi::ToUtf8(bytes), TextEncoding::Ansi, {}};
  return FromUtf8(std::move(bytes), 0, TextEncoding::Utf8);
}

std::string EncodeRegistryText(std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Ansi: return ansi::FromUtf8(utf8);
    case TextEncoding::Utf8: return std::string(utf8);
    case TextEncoding::Utf8WithBom: return std::string(kUtf8Bom) + std::string(utf8);
    case TextEncoding::Utf16LeWithBom: break;
  }
  const std::vector<std::uint8_t> bytes = unicode::BytesFromUtf16(unicode::Utf16FromUtf8(utf8));
  return std::string(kUtf16LeBom) + std::string(bytes.begin(), bytes.end());
}

}  // namespace mirabex::registry
