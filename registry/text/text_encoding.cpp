#include "registry/text/text_encoding.h"

#include <algorithm>
#include <cstdint>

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

// The offset of the first byte that is not part of a UTF-8 sequence, or npos.
std::size_t FirstInvalidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    pos += unicode::AsciiPrefixLength(text.substr(pos));
    if (pos == text.size()) break;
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
  unicode::AppendUtf8FromUtf16Bytes(utf8_, bytes.substr(0, whole));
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
