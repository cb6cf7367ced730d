// The digest that tells whether a file still holds what was read: the same
// for any split into pieces, and changed by any change of a byte or a size.

#include "files/content_digest.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace mirabex::files {
namespace {

// Long enough for whole words and a remainder; no byte repeats nearby.
std::string Sample() {
  std::string bytes;
  for (int i = 0; i < 61; ++i) bytes += static_cast<char>(i * 7 + 1);
  return bytes;
}

TEST(ContentDigest, IsTheSameForAnySplitIntoPieces) {
  const std::string bytes = Sample();
  const ContentDigest whole = DigestOf(bytes);
  for (std::size_t first = 0; first <= bytes.size(); ++first) {
    for (std::size_t second = first; second <= bytes.size(); second += 3) {
      DigestBuilder builder;
      builder.Add(std::string_view(bytes).substr(0, first));
      builder.Add(std::string_view(bytes).substr(first, second - first));
      builder.Add(std::string_view(bytes).substr(second));
      ASSERT_EQ(builder.Digest(), whole) << first << " " << second;
    }
  }
}

TEST(ContentDigest, ChangesWithAnyByteAndWithTheSize) {
  const std::string bytes = Sample();
  const ContentDigest original = DigestOf(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (const int flip : {0x01, 0x80}) {
      std::string changed = bytes;
      changed[i] = static_cast<char>(changed[i] ^ flip);
      EXPECT_NE(DigestOf(changed).hash, original.hash) << i;
    }
  }
  EXPECT_NE(DigestOf(std::string("ab\0", 3)).hash, DigestOf("ab").hash);
  EXPECT_NE(DigestOf("ba"), DigestOf("ab"));
}

// XXH3's published value for no bytes: the hash is XXH3's own, unseeded.
TEST(ContentDigest, IsXxh3) {
  EXPECT_EQ(DigestOf(""), (ContentDigest{0, 0x2d06800538d394c2ull}));
  EXPECT_EQ(DigestBuilder().Digest(), DigestOf(""));
}

// XXH3 takes other paths for short inputs, for a few stripes and for many,
// and a build may take vector instructions of the processor's for them: the
// hash must be the one digests were stored with, whole or in pieces.
TEST(ContentDigest, IsXxh3AtEverySizeItsCodeTellsApart) {
  const struct {
    std::size_t size;
    std::uint64_t hash;
  } cases[] = {{17, 0xb58bf5dc5022d071ull},   {129, 0x1648bdc3db49d1a2ull},  {240, 0xb6cfaf343fab81e6ull},
               {241, 0x956cae592c67279eull},  {1024, 0x9fb9947417c15b80ull}, {1025, 0xfe1b47100b1d79d8ull},
               {100000, 0xb138620783cec1e7ull}};
  for (const auto& [size, hash] : cases) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 131 + 7) ^ (i >> 8));
    EXPECT_EQ(DigestOf(bytes), (ContentDigest{size, hash})) << size;
    DigestBuilder builder;
    for (std::size_t at = 0; at < size; at += 333) builder.Add(std::string_view(bytes).substr(at, 333));
    EXPECT_EQ(builder.Digest(), DigestOf(bytes)) << size;
  }
}

}  // namespace
}  // namespace mirabex::files
