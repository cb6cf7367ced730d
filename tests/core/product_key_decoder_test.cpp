#include "core/product_key_decoder.h"

#include <gtest/gtest.h>
#include <random>

#include "tests/support/product_key_encoder.h"

namespace mirabex {
namespace {

__extension__ typedef unsigned __int128 Uint128;  // 120-bit key numbers, for reference only

// The key as the base-24 digits of the fifteen bytes read as one
// little-endian number, computed independently of the decoder.
std::string Base24Key(const EncodedKey& bytes) {
  Uint128 number = 0;
  for (int i = 14; i >= 0; --i) number = (number << 8) | bytes[static_cast<std::size_t>(i)];
  std::string digits;
  for (int i = 0; i < 25; ++i) {
    digits.insert(digits.begin(), kKeyAlphabet[static_cast<std::size_t>(number % 24)]);
    number /= 24;
  }
  for (std::size_t dash : {5u, 11u, 17u, 23u}) digits.insert(digits.begin() + static_cast<long>(dash), '-');
  return digits;
}

EncodedKey NumberAsKey(Uint128 number) {
  EncodedKey bytes{};
  for (auto& byte : bytes) {
    byte = static_cast<std::uint8_t>(number & 0xFF);
    number >>= 8;
  }
  return bytes;
}

TEST(DecodeProductKey, SmallNumbersChangeOnlyTheLastCharacters) {
  struct Case {
    Uint128 number;
    const char* key;
  } cases[] = {
      {0, "BBBBB-BBBBB-BBBBB-BBBBB-BBBBB"},
      {1, "BBBBB-BBBBB-BBBBB-BBBBB-BBBBC"},
      {23, "BBBBB-BBBBB-BBBBB-BBBBB-BBBB9"},
      {24, "BBBBB-BBBBB-BBBBB-BBBBB-BBBCB"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeProductKey(NumberAsKey(c.number)), c.key);
}

TEST(DecodeProductKey, DropsWhatLiesAboveTwentyFiveDigits) {
  EncodedKey all{};
  all.fill(0xFF);
  const std::string key = DecodeProductKey(all);
  EXPECT_EQ(key.size(), 29u);
  EXPECT_EQ(key, Base24Key(all));
}

TEST(DecodeProductKey, AgreesWithBase24DigitsOnRandomInputs) {
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    EncodedKey bytes{};
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const EncodedKey copy = bytes;
    const std::string key = DecodeProductKey(bytes);
    ASSERT_EQ(key, Base24Key(bytes));
    ASSERT_EQ(bytes, copy) << "the input must not change";
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (i == 5 || i == 11 || i == 17 || i == 23) {
        ASSERT_EQ(key[i], '-');
      } else {
        ASSERT_NE(kKeyAlphabet.find(key[i]), std::string_view::npos);
      }
    }
  }
}

TEST(DecodeProductKey, ReadsTheKeyFromItsPlaceInTheRecord) {
  const std::vector<std::uint8_t> record = test::MakeDigitalProductId("M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4");
  std::array<std::uint8_t, kProductIdBufferSize> buffer{};
  std::copy(record.begin(), record.end(), buffer.begin());
  EXPECT_EQ(DecodeProductKey(EncodedKeyOf(buffer)), "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4");
  EXPECT_EQ(DecodeProductKey(EncodedKeyOf(buffer)), "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4");
}

}  // namespace
}  // namespace mirabex
