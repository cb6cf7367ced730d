#pragma once

// The encodings a registry text file comes in, and the conversion of its
// bytes to and from the UTF-8 text its parser and writer work on. REGEDIT4
// files are ANSI; "Windows Registry Editor Version 5.00" files are UTF-16LE
// with a byte-order mark, or UTF-8 with or without one; Wine writes UTF-8.

#include <string>
#include <string_view>

#include "files/growing_bytes.h"

namespace mirabex::registry {

enum class TextEncoding { Ansi, Utf8, Utf8WithBom, Utf16LeWithBom };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

struct DecodedText {
  files::GrowingBytes utf8;
  TextEncoding encoding = TextEncoding::Utf8;
  std::string error;  // "line N: reason" when the bytes are not text of their encoding
};

// Checks that bytes are UTF-8 as they come, so that each piece of a file is
// checked while it is still in the processor's cache.
class Utf8Checking {
 public:
  // Checks the bytes of `text` beyond those checked before, `text` being what
  // was given before and more. A character cut at its end waits for the next
  // call, unless `whole` says the text ends there.
  void Check(std::string_view text, bool whole);
  // The offset of the first byte that is not part of a UTF-8 character; npos while there is none.
  std::size_t FirstInvalid() const { return bad_; }

 private:
  std::size_t checked_ = 0;
  std::size_t bad_ = std::string_view::npos;
};

// Decodes a file's bytes: by its byte-order mark, else as ANSI when `ansi`
// says so, else as UTF-8. The mark is not part of the text. UTF-8 bytes
// become the text itself, without a copy; `checked` tells how far they were
// checked already, from their first byte.
DecodedText DecodeRegistryText(files::GrowingBytes bytes, bool ansi, Utf8Checking checked = {});

// Decodes UTF-16LE text that comes in pieces of any size, so that a file's
// bytes need never be held whole: a character cut between two pieces is
// held back until the next. The byte-order mark is not passed in.
class Utf16LeTextDecoder {
 public:
  explicit Utf16LeTextDecoder(std::size_t expectedBytes);
  void Add(std::string_view piece);
  DecodedText Finish();

 private:
  // Decodes `bytes` to the end of the text.
  void Decode(std::string_view bytes);
  // Decodes the whole characters at the start of `bytes`; returns how many bytes they took.
  std::size_t DecodeWhole(std::string_view bytes);

  files::GrowingBytes utf8_;
  std::string decoded_;  // of the piece being decoded, before it joins utf8_
  bool outOfMemory_ = false;
  std::string held_;  // at most three bytes: half a unit, or a pair's first unit
};

// The bytes of `utf8` in `encoding`, its byte-order mark included.
std::string EncodeRegistryText(std::string_view utf8, TextEncoding encoding);

}  // namespace mirabex::registry
