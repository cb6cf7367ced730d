// Value data as the ANSI calls hand it out.

#include "registry/tree/value_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ansi_text.h"
#include "core/unicode_text.h"

namespace mirabex::registry {
namespace {

RegistryValue StringValue(const std::u16string& text, bool oddLastByte) {
  std::vector<std::uint8_t> bytes = unicode::BytesFromUtf16(text);
  if (oddLastByte) bytes.push_back('x');
  return RegistryValue{"v", kRegSz, bytes, {}};
}

// ASCII text is written out from its stored units straight; any other goes
// through the code page. Either way the size is told, a buffer too small is
// refused, and one just large enough holds the whole text.
TEST(ValueData, CopiesStringsOutAsAnsiWhateverTheyHold) {
  using namespace std::string_literals;
  for (const std::u16string& text : {u""s, u"C:\\Program Files\\Office\0"s, u"Caf\u00e9\0"s, u"\u0416 and \U0001F600"s,
                                     u"sixteen units!!\0"s}) {
    for (const bool odd : {false, true}) {
      const RegistryValue value = StringValue(text, odd);
      const std::string expected = ansi::FromUtf16(text);
      AnsiConversionRoom room;
      std::uint32_t size = 0;
      ASSERT_EQ(CopyOutAnsiData(value, nullptr, &size, room), kErrorSuccess);
      EXPECT_EQ(size, expected.size());

      std::vector<std::uint8_t> out(expected.size() + 1, 0xEE);
      size = static_cast<std::uint32_t>(expected.size());
      ASSERT_EQ(CopyOutAnsiData(value, out.data(), &size, room), kErrorSuccess);
      EXPECT_EQ(std::string(out.begin(), out.begin() + size), expected);
      EXPECT_EQ(out.back(), 0xEE) << "nothing is written beyond the text";

      if (expected.empty()) continue;
      size = static_cast<std::uint32_t>(expected.size() - 1);
      EXPECT_EQ(CopyOutAnsiData(value, out.data(), &size, room), kErrorMoreData);
      EXPECT_EQ(size, expected.size());
    }
  }
}

}  // namespace
}  // namespace mirabex::registry
