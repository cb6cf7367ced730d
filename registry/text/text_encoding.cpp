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

constexpr std::string_view kOutOfMemory = "there is not enough memory for its text";

// UTF-8 is its own text: the bytes become it in place, the mark dropped.
DecodedText FromUtf8(files::GrowingBytes bytes, std::size_t markSize, TextEncoding encoding) {
  const std::string_view text = bytes.View().substr(markSize);
  if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
    return {{}, encoding, LineOf(text, bad) + ": not valid UTF-8 text"};
  }
  bytes.DropFront(markSize);
  return {std::move(bytes), encoding, {}};
}

DecodedText FromAnsi(std::string_view bytes) {
  DecodedText decoded{{}, TextEncoding::Ansi, {}};
  if (!decoded.utf8.Append(ansi::ToUtf8(bytes))) decoded.error = kOutOfMemory;
  return decoded;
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
// A byte more, so that the room need not grow when the file ends.
Utf16LeTextDecoder::Utf16LeTextDecoder(std::size_t expectedBytes) : utf8_(expectedBytes / 2 + 1) {}

// Each piece is decoded where the same memory serves every piece, then copied
// once into the text: it is the text's own room that costs, being fresh.
void Utf16LeTextDecoder::Decode(std::string_view bytes) {
  decoded_.clear();
  unicode::AppendUtf8FromUtf16Bytes(decoded_, bytes);
  if (!utf8_.Append(decoded_)) outOfMemory_ = true;
}

std::size_t Utf16LeTextDecoder::DecodeWhole(std::string_view bytes) {
  std::size_t whole = bytes.size() & ~std::size_t{1};
  if (whole >= 2 && IsHighSurrogate(bytes.substr(whole - 2))) whole -= 2;
  Decode(bytes.substr(0, whole));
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
  Decode(held_);  // a pair's first unit alone, kept as Windows keeps it
  held_.clear();
  if (outOfMemory_) return {{}, TextEncoding::Utf16LeWithBom, std::string(kOutOfMemory)};
  return {std::move(utf8_), TextEncoding::Utf16LeWithBom, {}};
}

DecodedText DecodeRegistryText(files::GrowingBytes bytes, bool ansi) {
  const std::string_view view = bytes.View();
  if (view.starts_with(kUtf16LeBom)) return FromUtf16Le(view.substr(kUtf16LeBom.size()));
  if (view.starts_with(kUtf8Bom)) return FromUtf8(std::move(bytes), kUtf8Bom.size(), TextEncoding::Utf8WithBom);
  if (ansi) return FromAnsi(view);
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
