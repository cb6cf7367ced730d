#include "core/plain_text.h"

#include <gtest/gtest.h>

namespace mirabex::text {
namespace {

using namespace std::string_literals;

TEST(CutAtNul, KeepsTheTextBeforeTheFirstNul) {
  EXPECT_EQ(CutAtNul("C:\\keys\\Encrypted.qmx\0\0\0"s), "C:\\keys\\Encrypted.qmx");
  EXPECT_EQ(CutAtNul("a\0b"s), "a");
  EXPECT_EQ(CutAtNul("no nul"), "no nul");
  EXPECT_EQ(CutAtNul(""), "");
}

TEST(Trim, RemovesOnlyTheGivenBlanksAtBothEnds) {
  const struct {
    std::string_view text, blanks, expected;
  } cases[] = {
      {" \t key \t", " \t", "key"},
      {"\t key \t", " ", "\t key \t"},
      {"  in  side  ", " ", "in  side"},
      {"   ", " ", ""},
      {"", " \t", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.text, c.blanks), c.expected) << c.text;
}

TEST(Strip, RemovesEveryExactOccurrenceAndThoseTheRemovalsBringTogether) {
  const struct {
    std::string_view line, remove, expected;
  } cases[] = {
      {"Office\\11.0\\R\\DigitalProductID", "\\DigitalProductID", "Office\\11.0\\R"},
      {"R\\digitalproductid", "\\DigitalProductID", "R\\digitalproductid"},
      {"aXbXc", "X", "abc"},
      {"aaXbXbb", "aXb", "b"},
      {"unchanged", "", "unchanged"},
  };
  for (const auto& c : cases) EXPECT_EQ(Strip(c.line, c.remove), c.expected) << c.line;
}

TEST(Split, CutsAtEverySeparatorKeepingEmptyPartsAndGivesNoneForNothing) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(Split("AB-CD-EF", '-'), (Parts{"AB", "CD", "EF"}));
  EXPECT_EQ(Split("-A--", '-'), (Parts{"", "A", "", ""}));
  EXPECT_EQ(Split(" A ", '-'), Parts{" A "});
  EXPECT_EQ(Split("-", '-'), (Parts{"", ""}));
  EXPECT_EQ(Split("", '-'), Parts{});
}

}  // namespace
}  // namespace mirabex::text
