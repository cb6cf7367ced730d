#include "core/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace mirabex {
namespace {

using ansi::CodePage;

// The upper half of a code page as the C library knows it; 0 where it
// defines no character.
CodePage::UpperHalf UpperHalfOf(const char* name) {
  CodePage::UpperHalf upperHalf{};
  const iconv_t convert = iconv_open("UTF-32LE", name);
  if (convert == reinterpret_cast<iconv_t>(-1)) return upperHalf;
  for (std::size_t i = 0; i < upperHalf.size(); ++i) {
    char byte = static_cast<char>(0x80 + i);
    char32_t character = 0;
    char* in = &byte;
    char* out = reinterpret_cast<char*>(&character);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof character;
    if (iconv(convert, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) upperHalf[i] = character;
  }
  iconv_close(convert);
  return upperHalf;
}

TEST(CodePage, TakesTheSystemsTableAndKeepsEveryByteDistinct) {
  const CodePage::UpperHalf cyrillic = UpperHalfOf("CP1251");
  ASSERT_EQ(cyrillic[0xC6 - 0x80], U'\u0416') << "no CP1251 in the C library";
  const CodePage codePage(cyrillic);
  EXPECT_EQ(codePage.ByteOf(U'\u0416'), 0xC6);
  EXPECT_EQ(codePage.CodePointOf(0xC6), U'\u0416');
  EXPECT_EQ(codePage.ByteOf(U'\u0153'), std::nullopt) << "oe is Windows-1252's, not this code page's";
  EXPECT_EQ(codePage.CodePointOf(0x98), U'\u0098') << "a byte the code page leaves undefined keeps its value";
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(codePage.ByteOf(codePage.CodePointOf(static_cast<unsigned char>(byte))), byte);
  }
}

TEST(CodePage, ABytesCharacterTakenAlreadyFallsBackToItsOwnValue) {
  CodePage::UpperHalf table = CodePage::UpperHalf{};
  table[0] = U'\u20AC';
  table[1] = U'\u20AC';  // the euro again
  table[2] = U'?';       // a system's substitute, which is ASCII's
  const CodePage codePage(table);
  EXPECT_EQ(codePage.ByteOf(U'\u20AC'), 0x80);
  EXPECT_EQ(codePage.CodePointOf(0x81), U'\u0081');
  EXPECT_EQ(codePage.CodePointOf(0x82), U'\u0082');
  EXPECT_EQ(codePage.ByteOf(U'?'), '?');
}

}  // namespace
}  // namespace mirabex
