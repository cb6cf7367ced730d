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

constexpr std::string_view kOutOfMemory = "there is not enough memory for its text";

// UTF-8 is its own text: the bytes become it in place, the mark dropped.
// The mark is UTF-8 too and holds no line end, so checking from the file's
// first byte finds the same line.
DecodedText FromUtf8(files::GrowingBytes bytes, std::size_t markSize, TextEncoding encoding, Utf8Checking checking) {
  checking.Check(bytes.View(), true);
  if (const std::size_t bad = checking.FirstInvalid(); bad != std::string_view::npos) {
    return {{}, encoding, LineOf(bytes.View(), bad) + ": not valid UTF-8 text"};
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

void Utf8Checking::Check(std::string_view text, bool whole) {
  // A character starting before `limit` lies whole in `text`: one cut at its end waits for the rest.
  const std::size_t limit = whole ? text.size() : text.size() - std::min<std::size_t>(text.size(), 3);
  while (bad_ == std::string_view::npos && checked_ < limit) {
    checked_ += unicode::AsciiPrefixLength(text.substr(checked_, limit - checked_));
    if (checked_ >= limit) break;
    const std::size_t start = checked_;
    // A genuine U+FFFD takes three bytes; malformed input yields it for one.
    if (unicode::NextCodePoint(text, checked_) == kReplacement && checked_ - start != 3) bad_ = start;
  }
}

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

DecodedText DecodeRegistryText(files::GrowingBytes bytes, bool ansi, Utf8Checking checked) {
  const std::string_view view = bytes.View();
  if (view.starts_with(kUtf16LeBom)) return FromUtf16Le(view.substr(kUtf16LeBom.size()));
  if (view.starts_with(kUtf8Bom)) {
    return FromUtf8(std::move(bytes), kUtf8Bom.size(), TextEncoding::Utf8WithBom, checked);
  }
  if (ansi) return FromAnsi(view);
  return FromUtf8(std::move(bytes), 0, TextEncoding::Utf8, checked);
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
