#include "core/text_cipher.h"

#include <gtest/gtest.h>

namespace mirabex {
namespace {

const std::string kReport = "BCDFG-HJKMP-QRTVW-XY234-6789B\r\nMicrosoft Windows XP\r\nEncrypted Using Mirabex";

std::string AllByteValues() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  return bytes;
}

// A key made of `count` copies of one character, for a chosen digest.
std::string KeyOf(char c, std::size_t count) { return std::string(count, c); }

TEST(TextCipher, DigestIsTheWholePartOfTheScaledSum) {
  EXPECT_EQ(KeyDigest(""), 0);
  const double sum = 'a' + 'b' + 'c';
  EXPECT_EQ(KeyDigest("abc"), static_cast<long long>(sum * kDigestScale / kDigestDivisor));
}

TEST(TextCipher, EmptyTextStaysEmpty) {
  EXPECT_EQ(EncryptText("", "key"), "");
  EXPECT_EQ(DecryptText("", "key"), "");
}

// With an in-range text each code moves by the step of its position:
// first character at k = 1, the sixth at k = 0, the seventh at k = 1 again.
TEST(TextCipher, ShiftsEachCodeByTheStepOfItsPosition) {
  const std::string key = "ab";  // a small digest keeps every code in range
  const long long digest = KeyDigest(key);
  const std::string text = "MMMMMMMM";
  const std::string cipher = EncryptText(text, key);
  ASSERT_EQ(cipher.size(), text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t k = (i + 1) % 6;
    const long long step = digest - kCipherOffsets[k];
    const long long expected =
        k % 2 == 0 ? 'M' - step + static_cast<long long>(k) : 'M' + step + static_cast<long long>(k);
    ASSERT_GE(expected, 0);
    ASSERT_LE(expected, 255);
    EXPECT_EQ(static_cast<unsigned char>(cipher[i]), expected) << "character " << i;
  }
}

TEST(TextCipher, EmptyKeyStillTransformsByOffsetsAndPositions) {
  const std::string cipher = EncryptText(kReport, "");
  EXPECT_NE(cipher, kReport);
  EXPECT_EQ(static_cast<unsigned char>(cipher[0]), 'B' + (0 - kCipherOffsets[1]) + 1);
  EXPECT_EQ(DecryptText(cipher, ""), kReport);
}

TEST(TextCipher, KeysWithTheSameDigestAreInterchangeable) {
  const std::vector<std::pair<std::string, std::string>> sameDigest = {
      {"Secret", "terceS"},  // the same characters in another order
      {"ab", "ba"},
      {"aaaa", KeyOf('a', 3) + "b"},  // sums 388 and 389: both give 97
  };
  for (const auto& [first, second] : sameDigest) {
    ASSERT_EQ(KeyDigest(first), KeyDigest(second)) << first << " / " << second;
    EXPECT_EQ(EncryptText(kReport, first), EncryptText(kReport, second));
    EXPECT_EQ(DecryptText(EncryptText(kReport, first), second), kReport);
  }
  EXPECT_NE(DecryptText(EncryptText(kReport, "Secret"), "wrong key"), kReport);
}

TEST(TextCipher, TwiceEncipheredNeedsTwiceDeciphered) {
  const std::string twice = EncryptText(EncryptText(kReport, "k"), "k");
  EXPECT_NE(DecryptText(twice, "k"), kReport);
  EXPECT_EQ(DecryptText(DecryptText(twice, "k"), "k"), kReport);
  // Either direction applies to any text, enciphered or not.
  EXPECT_EQ(EncryptText(DecryptText(kReport, "k"), "k"), kReport);
}

TEST(TextCipher, LineBreaksDroppingBelowZeroWrapAndComeBack) {
  // The second character is handled at k = 2, the fourth at k = 4: CR and LF
  // there drop below zero once the digest outgrows them.
  const std::string key = KeyOf('z', 8);  // sum 976, digest 244
  const std::string text = "a\rb\nc\r\n";
  const long long digest = KeyDigest(key);
  ASSERT_LT('\r' - (digest - kCipherOffsets[2]) + 2, 0);
  const std::string cipher = EncryptText(text, key);
  EXPECT_EQ(cipher.size(), text.size());
  EXPECT_EQ(static_cast<unsigned char>(cipher[1]), '\r' - (digest - kCipherOffsets[2]) + 2 + 256);
  EXPECT_EQ(static_cast<unsigned char>(cipher[3]), '\n' - (digest - kCipherOffsets[4]) + 4 + 256);
  EXPECT_EQ(DecryptText(cipher, key), text);
}

TEST(TextCipher, EveryByteValueRoundTripsUnderManyKeys) {
  const std::string bytes = AllByteValues();
  for (const std::string& key :
       {std::string(), std::string("k"), std::string("Secret Key 42"), KeyOf('\xFF', 1000), std::string(5, '\0')}) {
    // Every byte at every position of the cycle.
    for (std::size_t start = 0; start < 6; ++start) {
      const std::string text = std::string(start, 'x') + bytes;
      const std::string cipher = EncryptText(text, key);
      ASSERT_EQ(cipher.size(), text.size());
      EXPECT_EQ(DecryptText(cipher, key), text) << "key of " << key.size() << " characters";
    }
  }
}

}  // namespace
}  // namespace mirabex
