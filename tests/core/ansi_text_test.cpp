#include "core/ansi_text.h"

#include <gtest/gtest.h>

#include "core/unicode_text.h"

namespace mirabex {
namespace {

TEST(AnsiText, EveryByteSurvivesARoundTripThroughUnicode) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(ansi::FromUtf8(ansi::ToUtf8(all)), all);
  EXPECT_EQ(ansi::FromUtf16(ansi::ToUtf16(all)), all);
  EXPECT_TRUE(ansi::IsRepresentable(ansi::ToUtf8(all)));
}

TEST(AnsiText, ConvertsWindows1252AndSubstitutesWhatItCannotHold) {
  EXPECT_EQ(ansi::ToUtf8("\x80\x99\xe9"), "\xe2\x82\xac\xe2\x84\xa2\xc3\xa9");  // euro, trade mark, e acute
  EXPECT_EQ(ansi::FromUtf8("\xe2\x82\xa4 \xe2\x82\xac"), "? \x80");             // lira sign, euro
  EXPECT_EQ(ansi::FromUtf16(u"\U0001F600x"), "?x") << "a surrogate pair is one character";
  EXPECT_EQ(ansi::FromUtf8("\xff\xfe"), "??") << "malformed UTF-8";
  EXPECT_FALSE(ansi::IsRepresentable("\xe2\x82\xa4"));
}

TEST(AnsiText, UpperCasesNamesForComparison) {
  EXPECT_EQ(ansi::UpperCaseUtf8("Software\\Wow6432Node"), "SOFTWARE\\WOW6432NODE");
  EXPECT_EQ(ansi::UpperCaseUtf8("abcd_\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f"), "ABCD_\xc3\x84\xc3\x96\xc3\x9c\xc3\x9f");
}

// Sub keys are ordered and found by this comparison, which must order every
// pair as their upper-cased forms order: in ASCII, beyond it, where one is
// the start of the other, and where an upper-cased character takes another
// number of bytes.
TEST(AnsiText, ComparesNamesAsTheirUpperCasedFormsCompare) {
  using namespace std::string_literals;
  const std::string names[] = {"",
                               "a",
                               "A",
                               "ab",
                               "aB_",
                               "b",
                               "part00",
                               "PART01",
                               "Part0",
                               "zero\0a"s,
                               "zero\0B"s,
                               "x\x7f",
                               "x\xc3\xa4",
                               "x\xc3\x84"
                               "b",
                               "X\xc3\xa5",
                               "\xc5\xbf",
                               "s",
                               "S!",
                               "\xe2\x82\xac",
                               "\xff\xfe",
                               "~",
                               "_"};
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      EXPECT_EQ(ansi::CompareUpperCaseUtf8(a, b), ansi::UpperCaseUtf8(a).compare(ansi::UpperCaseUtf8(b)) <=> 0)
          << '"' << a << "\" and \"" << b << '"';
    }
  }
}

// ASCII texts are checked a word at a time: one other character is found
// wherever it stands, in a word or in the units after the last whole one.
TEST(AnsiText, FindsTheOneCharacterBeyondAsciiWhereverItStands) {
  const std::string ascii = "software\\microsoft";  // 18 bytes: two words and two units
  for (std::size_t at = 0; at <= ascii.size(); ++at) {
    const std::string ansi = ascii.substr(0, at) + "\xe9" + ascii.substr(at);
    const std::string utf8 = ascii.substr(0, at) + "\xc3\xa9" + ascii.substr(at);
    const std::string upper =
        ansi::UpperCaseUtf8(ascii.substr(0, at)) + "\xc3\x89" + ansi::UpperCaseUtf8(ascii.substr(at));
    std::string storage;
    EXPECT_EQ(ansi::ToUtf8(ansi), utf8) << at;
    EXPECT_EQ(ansi::ToUtf8(ansi, storage), utf8) << at;
    EXPECT_EQ(ansi::FromUtf8(utf8), ansi) << at;
    EXPECT_EQ(ansi::FromUtf8(utf8, storage), ansi) << at;
    EXPECT_EQ(ansi::FromUtf16(unicode::Utf16FromUtf8(utf8)), ansi) << at;
    EXPECT_EQ(ansi::UpperCaseUtf8(utf8), upper) << at;
    EXPECT_TRUE(ansi::SameUpperCaseUtf8(utf8, upper)) << at;
    EXPECT_FALSE(ansi::SameUpperCaseUtf8(utf8, ansi)) << at;
  }
  std::string storage = "left over";
  EXPECT_EQ(ansi::ToUtf8(ascii, storage).data(), ascii.data()) << "an ASCII text is its own UTF-8";
  EXPECT_EQ(ansi::FromUtf8("", storage), "");
}

// Short texts are tested in words that overlap: the first byte beyond ASCII
// is found at every place in texts of every length around a word's.
TEST(UnicodeText, MeasuresTheAsciiStartOfShortTextsWhereverTheOtherByteStands) {
  for (std::size_t length = 0; length <= 17; ++length) {
    const std::string ascii(length, 'k');
    EXPECT_EQ(unicode::AsciiPrefixLength(ascii), length);
    for (std::size_t at = 0; at < length; ++at) {
      std::string text = ascii;
      text[at] = '\xe9';
      EXPECT_EQ(unicode::AsciiPrefixLength(text), at) << length << " " << at;
    }
  }
}

TEST(UnicodeText, ConvertsBetweenUtf8AndUtf16) {
  using namespace std::string_literals;
  const std::string withNul = "zero\0key \xe2\x82\xa4 \xf0\x9f\x98\x80"s;
  ASSERT_EQ(withNul.size(), 17u);
  EXPECT_EQ(unicode::Utf8FromUtf16(unicode::Utf16FromUtf8(withNul)), withNul);
  EXPECT_EQ(unicode::Utf16FromUtf8("\xf0\x9f\x98\x80"), u"\U0001F600");
  EXPECT_EQ(unicode::Utf16FromBytes(std::string_view("a\0\xac\x20!", 5)), u"a\u20ac") << "an odd last byte is dropped";
}

// Stored UTF-16 is mostly ASCII, which is copied in runs; whatever breaks a
// run (a non-ASCII unit, a pair, a lone surrogate, a NUL, an odd last byte)
// must come out as the unit-by-unit conversion gives it, wherever it stands.
TEST(UnicodeText, AppendsStoredUtf16BytesAsUtf8WhateverBreaksTheAsciiRuns) {
  for (const std::u16string breaker : {u"\u00e9", u"\u20ac", u"\U0001F600", u"\xD800", u"\xDC00", u"\xFF41"}) {
    const std::u16string ascii = u"Software Microsoft";
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
      std::u16string text = ascii;
      text.insert(at, breaker);
      const std::vector<std::uint8_t> bytes = unicode::BytesFromUtf16(text);
      std::string stored(bytes.begin(), bytes.end());
      stored += 'x';  // an odd last byte is no unit
      std::string out = "kept ";
      unicode::AppendUtf8FromUtf16Bytes(out, stored);
      EXPECT_EQ(out, "kept " + unicode::Utf8FromUtf16(text)) << at;
    }
  }
}

// Value data is converted to ANSI straight from its stored bytes, ASCII
// whole: whatever else it holds, wherever, must come out as the conversion
// of its units gives it.
TEST(AnsiText, ConvertsStoredUtf16BytesAsTheirUnitsWhateverTheyHold) {
  using namespace std::string_literals;
  for (const std::u16string& other : {u"\u00e9"s, u"\u20ac"s, u"\u0416"s, u"\U0001F600"s, u"\xD800"s, u"\0"s}) {
    const std::u16string ascii = u"Software Microsoft";
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
      std::u16string text = ascii;
      text.insert(at, other);
      const std::vector<std::uint8_t> bytes = unicode::BytesFromUtf16(text);
      std::string ansi = "left over";
      ansi::FromUtf16Bytes(std::string(bytes.begin(), bytes.end()) + 'x', ansi);  // an odd last byte is no unit
      EXPECT_EQ(ansi, ansi::FromUtf16(text)) << at;
    }
  }
}

}  // namespace
}  // namespace mirabex
