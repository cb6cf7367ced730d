// The match rule and the text form of value data that the registry search
// matches against.

#include <gtest/gtest.h>

#include "registry/api/registry_api.h"
#include "registry/search/search_match.h"
#include "registry/search/value_data_text.h"

namespace mirabex::registry {
namespace {

struct MatchCase {
  std::string_view text;
  std::string_view searchString;
  std::uint32_t flags;
  bool matches;
};

TEST(MatchesSearch, ComparesWithoutRegardToCaseWholeOrAnywhere) {
  const MatchCase cases[] = {
      {"DigitalProductID", "DigitalProductID", kSearchWholeText, true},
      {"digitalPRODUCTid", "DigitalProductID", kSearchWholeText, true},
      {"DigitalProductIDs", "DigitalProductID", kSearchWholeText, false},
      {"DigitalProductIDs", "DigitalProductID", 0, true},
      {"xxdigitalproductidxx", "DigitalProductID", 0, true},
      {"DigitalProduct", "DigitalProductID", 0, false},
      {"anything", "", 0, true},
      {"", "", 0, true},
      {"", "", kSearchWholeText, true},
      {"anything", "", kSearchWholeText, false},
      // Windows-1252 letters beyond ASCII compare without regard to case too.
      {"Caf\xE9", "CAF\xC9", kSearchWholeText, true},
      {"\x9A\xFF", "\x8A\x9F", kSearchWholeText, true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchesSearch(c.text, c.searchString, c.flags), c.matches)
        << "'" << c.text << "' against '" << c.searchString << "', flags " << c.flags;
  }
}

struct DataTextCase {
  std::uint32_t type;
  std::vector<std::uint8_t> data;
  std::string_view text;
};

const std::vector<DataTextCase> kDataTextCases = {
    {kRegSz, {'a', 'b', 0, 'c', 0}, "ab"},
    {kRegNone, {'x', 'y'}, "xy"},
    {kRegDword, {26, 0, 0, 0}, "0x0000001A(26)"},
    {kRegDword, {16, 0, 0, 0}, "0x00000010(16)"},
    {kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}, "0xFFFFFFFF(-1)"},
    {kRegDword, {0x1A, 0x01}, "0x0000011A(282)"},  // missing bytes count as zero
    {kRegBinary, {10, 255, 0}, "0A FF 00"},
    {kRegBinary, {0x5A}, "5A"},
    {kRegExpandSz, {'%', 0}, "Temporary unsupported"},
    {kRegMultiSz, {'a', 0, 0}, "Temporary unsupported"},
    {kRegQword, {1, 0, 0, 0, 0, 0, 0, 0}, "Temporary unsupported"},
};

TEST(ValueDataText, WritesEachTypeAsTheSearchShowsIt) {
  for (const DataTextCase& c : kDataTextCases) EXPECT_EQ(ValueDataText(c.type, c.data), c.text) << "type " << c.type;
}

// The search reuses one text for every value: nothing of a longer text
// written before may remain.
TEST(ValueDataText, WritesOverWhateverTheTextHeld) {
  std::string text = "a longer text than any of the cases gives";
  for (const DataTextCase& c : kDataTextCases) {
    WriteValueDataText(c.type, c.data, text);
    EXPECT_EQ(text, c.text) << "type " << c.type;
  }
  for (auto c = kDataTextCases.rbegin(); c != kDataTextCases.rend(); ++c) {
    WriteValueDataText(c->type, c->data, text);
    EXPECT_EQ(text, c->text) << "type " << c->type;
  }
}

}  // namespace
}  // namespace mirabex::registry
