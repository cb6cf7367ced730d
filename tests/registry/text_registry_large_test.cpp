// Registry text files too large to check whole as they open: opening checks
// what it must to trust them (the header, every key line, the end of the
// file), and a key's lines are checked when the key is first read. A bad
// line found then is a damage of the file, named and making it read-only.

#include <gtest/gtest.h>

#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"
#include "registry/text/text_registry_parser.h"
#include "tests/support/registry_builder.h"
#include "tests/support/registry_probe.h"
#include "tests/support/temp_dir.h"

namespace mirabex {
namespace {

using registry::kHkeyLocalMachine;
using registry::OpenedSource;
using registry::OpenRegistrySource;

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// Keys enough to make the file larger than what is checked whole, below
// HKEY_LOCAL_MACHINE\SOFTWARE\Filler; then `tail`.
std::string LargeFile(std::string_view tail) {
  std::string text(kHeader);
  for (int i = 0; text.size() <= registry::kTextCheckedWholeSize; ++i) {
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Filler\\" + std::to_string(i) +
            "]\r\n\"Name\"=\"a value long enough to fill the file quickly\"\r\n\r\n";
  }
  return text + std::string(tail);
}

std::size_t LinesOf(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(LargeTextRegistry, ABadLineInAKeyIsFoundWhenTheKeyIsReadAndMakesTheFileDamaged) {
  test::TempDir dir;
  const auto file = dir / "large.reg";
  const std::string before = LargeFile("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bad]\r\n\"Good\"=\"yes\"\r\n");
  test::WriteFileBytes(file, before + "\"Bad\"=dword:xyz\r\n\"After\"=\"also\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Last]\r\n");

  OpenedSource opened = OpenRegistrySource({file.string()});
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_EQ(opened.warnings, std::vector<std::string>{});
  EXPECT_EQ(registry::DamageMetSinceOpening(opened).warnings, std::vector<std::string>{});
  EXPECT_EQ(test::QueryString(*opened.registry, kHkeyLocalMachine, "SOFTWARE\\Filler\\7", "Name"),
            "a value long enough to fill the file quickly");
  EXPECT_EQ(registry::DamageMetSinceOpening(opened).warnings, std::vector<std::string>{});

  EXPECT_EQ(test::QueryString(*opened.registry, kHkeyLocalMachine, "SOFTWARE\\Bad", "Good"), "yes");
  EXPECT_EQ(test::QueryString(*opened.registry, kHkeyLocalMachine, "SOFTWARE\\Bad", "Bad"), std::nullopt);
  EXPECT_EQ(test::QueryString(*opened.registry, kHkeyLocalMachine, "SOFTWARE\\Bad", "After"), "also");
  EXPECT_EQ(registry::DamageMetSinceOpening(opened).warnings,
            std::vector<std::string>{file.string() + ": damaged file (line " + std::to_string(LinesOf(before) + 1) +
                                     ": bad dword 'dword:xyz'); the key that holds it is read without it, and the "
                                     "file is read-only"});
  registry::HKey key = 0;
  EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Filler\\3", 0, registry::kKeyWrite, &key),
            registry::kErrorAccessDenied);
  EXPECT_EQ(opened.registry->WriteFailure(), registry::DamageMetSinceOpening(opened).warnings.at(0));
}

// Only the key written changes; every other line, of keys read or not, is
// written back as it stood.
TEST(LargeTextRegistry, AWriteChangesOnlyTheKeyWritten) {
  test::TempDir dir;
  const auto file = dir / "large.reg";
  const std::string text = LargeFile("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Last]\r\n\"Kept\"=\"as it is\"\r\n");
  test::WriteFileBytes(file, text);
  OpenedSource opened = OpenRegistrySource({file.string()});
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_EQ(test::QueryString(*opened.registry, kHkeyLocalMachine, "SOFTWARE\\Filler\\7", "Name"),
            "a value long enough to fill the file quickly");
  EXPECT_TRUE(registry::WriteRegistryString(*opened.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Last", "New", "value", 0, {}));
  EXPECT_EQ(test::ReadFileBytes(file), text + "\"New\"=\"value\"\r\n");
}

// The file is read and checked a piece at a time: in values this long of
// characters of two, three and four bytes, the pieces end inside characters.
TEST(LargeTextRegistry, CharactersCutBetweenTheReadsOfTheFileAreReadWhole) {
  std::string value;
  for (int i = 0; i < 3000; ++i) value += "\xE2\x82\xAC\xF0\x9D\x84\x9E\xC3\xA9";  // U+20AC U+1D11E U+00E9
  std::string text(kHeader);
  for (int i = 0; text.size() <= 2 * registry::kTextCheckedWholeSize; ++i) {
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Filler\\" + std::to_string(i) + "]\r\n\"Name\"=\"" + value + "\"\r\n\r\n";
  }
  test::TempDir dir;
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    const auto file = dir / "large.reg";
    test::WriteFileBytes(file, mark + text);
    const OpenedSource opened = OpenRegistrySource({file.string()});
    ASSERT_TRUE(opened.registry) << opened.error;
    registry::HKey key = 0;  // opened, so that the key's values are read
    ASSERT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Filler\\7", 0, registry::kKeyQueryValue, &key),
              registry::kErrorSuccess);
    opened.registry->RegCloseKey(key);
    const registry::RegistryValue* stored =
        test::StoredValue(test::Loaded(opened), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Filler\\7", "Name");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->data, test::StoredString(value));
  }
}

struct Refused {
  const char* label;
  std::string tail;
  std::size_t line;    // of the tail, counting from 1
  std::string reason;  // after "line N: "
};

class LargeTextRegistryRefusal : public testing::TestWithParam<Refused> {};

// What opening checks refuses a large file as it refuses a small one.
TEST_P(LargeTextRegistryRefusal, NamesTheLineAsOpening) {
  test::TempDir dir;
  const auto file = dir / "large.reg";
  const std::string text = LargeFile("");
  test::WriteFileBytes(file, text + GetParam().tail);
  const OpenedSource opened = OpenRegistrySource({file.string()});
  EXPECT_EQ(opened.registry, nullptr);
  EXPECT_EQ(opened.error,
            file.string() + ": line " + std::to_string(LinesOf(text) + GetParam().line) + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeTextRegistryRefusal,
    testing::Values(Refused{"CutInAValue", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Cut]\r\n\"v\"=hex:00,01,\\", 2,
                            "the value continues past the end of the file"},
                    Refused{"CutInAKeyLine", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Cu", 1, "unterminated key name"},
                    Refused{"BadKeyLine", "[HKEY_NOWHERE\\A]\r\n", 1, "unknown root key 'HKEY_NOWHERE'"},
                    Refused{"NotUtf8", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bad]\r\n\"v\"=\"\xff\"\r\n", 2, "not valid UTF-8 text"},
                    Refused{"CutCharacterAtTheEnd", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Cut]\r\n\"v\"=\"\xe2\x82", 2,
                            "not valid UTF-8 text"}),
    [](const testing::TestParamInfo<Refused>& param) { return param.param.label; });

}  // namespace
}  // namespace mirabex
