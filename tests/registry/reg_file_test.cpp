// .reg files as registry sources: every value form, both versions of the
// format and every encoding each comes in.

#include <gtest/gtest.h>

#include "files/whole_file.h"
#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"
#include "registry/source/sample_registry.h"
#include "registry/text/text_registry_file.h"
#include "tests/support/registry_builder.h"
#include "tests/support/registry_probe.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_file_encoding.h"

namespace mirabex {
namespace {

using namespace registry;
using test::FileEncoding;

constexpr std::string_view kForms = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Forms";

struct Expected {
  const char* name;
  std::uint32_t type;
  std::vector<std::uint8_t> data;
};

std::string FormsBody() {
  return "\r\n; every value form\r\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Forms]\r\n"
         "@=\"default\"\r\n"
         "\"Quoted\"=\"a \\\"quoted\\\" C:\\\\path \xC3\xA9\xE2\x82\xAC\"\r\n"
         "\"Empty\"=\"\"\r\n"
         "\"Number\"=dword:0000002a\r\n"
         "\"Binary\"=hex:00,01,\\\r\n"
         "  fe,ff\r\n"
         "\"Quad\"=hex(b):01,00,00,00,00,00,00,00\r\n"
         "\"None\"=hex(0):\r\n"
         "\"Spaced\" = \"x\"\r\n"
         "\r\n"
         "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
         "\"Name \\\"quoted\\\"\"=\"y\"\r\n";
}

std::vector<Expected> ExpectedForms() {
  return {
      {"", kRegSz, test::StoredString("default")},
      {"Quoted", kRegSz, test::StoredString("a \"quoted\" C:\\path \xC3\xA9\xE2\x82\xAC")},
      {"Empty", kRegSz, test::StoredString("")},
      {"Number", kRegDword, {0x2a, 0, 0, 0}},
      {"Binary", kRegBinary, {0x00, 0x01, 0xfe, 0xff}},
      {"Quad", kRegQword, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"None", kRegNone, {}},
      {"Spaced", kRegSz, test::StoredString("x")},
  };
}

void ExpectValue(const LoadedRegistry& loaded, std::string_view path, const Expected& expected) {
  const RegistryValue* value = test::StoredValue(loaded, path, expected.name);
  ASSERT_NE(value, nullptr) << expected.name;
  EXPECT_EQ(value->type, expected.type) << expected.name;
  EXPECT_EQ(value->data, expected.data) << expected.name;
}

OpenedSource OpenFile(const test::TempDir& dir, const std::string& bytes) {
  const auto file = dir / "source.reg";
  test::WriteFileBytes(file, bytes);
  return OpenRegistrySource({file.string()});
}

// The string types' hex(T) bytes are UTF-16LE in version 5 and ANSI text in REGEDIT4.
struct RegFileKind {
  const char* label;
  const char* header;
  FileEncoding encoding;
  const char* stringTypeValues;
  std::vector<std::uint8_t> expandData;
  std::vector<std::uint8_t> multiData;
};

const std::string kVersion5Strings =
    "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\r\n\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n";
const std::vector<std::uint8_t> kVersion5Expand = {0x25, 0, 0x41, 0, 0x25, 0, 0, 0};
const std::vector<std::uint8_t> kVersion5Multi = {0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0};

class RegFileKindTest : public testing::TestWithParam<RegFileKind> {};

TEST_P(RegFileKindTest, ReadsEveryValueForm) {
  test::TempDir dir;
  const RegFileKind& kind = GetParam();
  const std::string text = std::string(kind.header) + "\r\n" + FormsBody() + kind.stringTypeValues;
  const OpenedSource source = OpenFile(dir, test::EncodeText(text, kind.encoding));
  ASSERT_TRUE(source.registry) << source.error;
  const LoadedRegistry& loaded = test::Loaded(source);
  for (const Expected& expected : ExpectedForms()) ExpectValue(loaded, kForms, expected);
  constexpr std::string_view kOther = "HKEY_CURRENT_USER\\Software\\Other";
  ExpectValue(loaded, kOther, {"Expand", kRegExpandSz, kind.expandData});
  ExpectValue(loaded, kOther, {"Multi", kRegMultiSz, kind.multiData});
  ExpectValue(loaded, kOther, {"Name \"quoted\"", kRegSz, test::StoredString("y")});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegFileKindTest,
    testing::Values(RegFileKind{"Version5Utf8", "Windows Registry Editor Version 5.00", FileEncoding::Utf8,
                                kVersion5Strings.c_str(), kVersion5Expand, kVersion5Multi},
                    RegFileKind{"Version5Utf8WithBom", "Windows Registry Editor Version 5.00",
                                FileEncoding::Utf8WithBom, kVersion5Strings.c_str(), kVersion5Expand, kVersion5Multi},
                    RegFileKind{"Version5Utf16LeWithBom", "Windows Registry Editor Version 5.00",
                                FileEncoding::Utf16LeWithBom, kVersion5Strings.c_str(), kVersion5Expand,
                                kVersion5Multi},
                    RegFileKind{"Regedit4Ansi",
                                "REGEDIT4",
                                FileEncoding::Ansi,
                                "\"Expand\"=hex(2):25,e9,25,00\r\n\"Multi\"=hex(7):61,00,80,00,00\r\n",
                                {0x25, 0, 0xe9, 0, 0x25, 0, 0, 0},
                                {0x61, 0, 0, 0, 0xac, 0x20, 0, 0, 0, 0}}),
    [](const auto& test) { return std::string(test.param.label); });

// Byte lists and strings are read the same in any layout the tools read back,
// whether their text is plain or not.
TEST(RegFileTest, ReadsByteListsAndStringsInAnyLayout) {
  struct Case {
    const char* data;
    Expected expected;
  };
  const std::vector<Case> cases = {
      {"hex:0,a,ff", {"v", kRegBinary, {0x00, 0x0a, 0xff}}},
      {"hex: 01 ,\t02 , ", {"v", kRegBinary, {0x01, 0x02}}},
      {"hex:01,02,", {"v", kRegBinary, {0x01, 0x02}}},
      {"hex:", {"v", kRegBinary, {}}},
      {"hex:01,0\\\r\n  2,03", {"v", kRegBinary, {0x01, 0x02, 0x03}}},
      {"\"x\"  ", {"v", kRegSz, test::StoredString("x")}},
      {"\"a\\\\b\"", {"v", kRegSz, test::StoredString("a\\b")}},
      {"\"\xC3\xA9\"", {"v", kRegSz, test::StoredString("\xC3\xA9")}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string text =
        std::string("Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\r\n\"v\"=") + c.data +
        "\r\n";
    const OpenedSource source = OpenFile(dir, text);
    ASSERT_TRUE(source.registry) << c.data << ": " << source.error;
    ExpectValue(test::Loaded(source), "HKEY_LOCAL_MACHINE\\SOFTWARE\\T", c.expected);
  }
}

TEST(RegFileTest, TakesTheRootsNameInAnyCase) {
  test::TempDir dir;
  const OpenedSource source =
      OpenFile(dir, "REGEDIT4\r\n[hkey_Local_Machine\\SOFTWARE\\T]\r\n\"v\"=dword:00000001\r\n");
  ASSERT_TRUE(source.registry) << source.error;
  ExpectValue(test::Loaded(source), "HKEY_LOCAL_MACHINE\\SOFTWARE\\T", {"v", kRegDword, {1, 0, 0, 0}});
}

// A UTF-16 file is decoded as it is read, in pieces: a character whose two
// units fall on either side of a piece's end is still one character, and the
// key it names is the key named in UTF-8.
TEST(RegFileTest, AUtf16CharacterCutBetweenTwoPiecesOfTheFileIsReadWhole) {
  test::TempDir dir;
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E: two UTF-16 units
  const std::string comment = "Windows Registry Editor Version 5.00\r\n; ";
  const std::string keyLine = "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\";
  // Where the character's first unit ends, from the end of the file's first piece.
  for (const long shift : {-2L, 0L, 2L}) {
    const auto firstUnitAt = static_cast<long>(files::kFilePieceSize) + shift - 2;
    const auto padding = static_cast<std::size_t>((firstUnitAt - 2) / 2) - comment.size() - keyLine.size();
    const std::string text = comment + std::string(padding, 'a') + keyLine + clef + "]\r\n\"v\"=\"x\"\r\n";
    const OpenedSource source = OpenFile(dir, test::EncodeText(text, FileEncoding::Utf16LeWithBom));
    ASSERT_TRUE(source.registry) << source.error;
    ExpectValue(test::Loaded(source), "HKEY_LOCAL_MACHINE\\SOFTWARE\\" + clef, {"v", kRegSz, test::StoredString("x")});
  }
}

TEST(RegFileTest, KeysBetweenSectionsExistAndReadThroughTheInterface) {
  test::TempDir dir;
  const OpenedSource source = OpenFile(dir, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\B\\C]\n\"v\"=\"deep\"\n");
  ASSERT_TRUE(source.registry) << source.error;
  EXPECT_EQ(test::QueryString(*source.registry, kHkeyLocalMachine, "a\\b\\c", "V"), "deep");
  HKey key = 0;
  ASSERT_EQ(source.registry->RegOpenKeyExA(kHkeyLocalMachine, "A\\B", 0, kKeyRead, &key), kErrorSuccess);
  char name[16] = {};
  EXPECT_EQ(source.registry->RegEnumKeyA(key, 0, name, sizeof name), kErrorSuccess);
  EXPECT_STREQ(name, "C");
  source.registry->RegCloseKey(key);
}

TEST(RegFileTest, TheSampleIsAnInMemoryRegistryNamedDemo) {
  const OpenedSource source = OpenRegistrySource({});
  ASSERT_TRUE(source.registry) << source.error;
  EXPECT_EQ(source.name, "demo");
  const std::string path = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  EXPECT_EQ(ReadRegistryValue(*source.registry, path, "ProductName", {}), "Microsoft Windows XP");
  EXPECT_EQ(ReadRegistryValue(*source.registry, path, "RegisteredOwner", {}), "Ada Sample");
  const LoadedRegistry& loaded = test::Loaded(source);
  ASSERT_EQ(loaded.Stores().size(), 1u);
  EXPECT_EQ(loaded.Stores()[0]->Name(), "demo");

  // Changes stay in memory: the sample is no file.
  EXPECT_TRUE(WriteRegistryString(*source.registry, path, "RegisteredOwner", "Someone Else", 0, {}));
  EXPECT_EQ(ReadRegistryValue(*source.registry, path, "RegisteredOwner", {}), "Someone Else");
  EXPECT_EQ(ReadRegistryValue(*OpenRegistrySource({}).registry, path, "RegisteredOwner", {}), "Ada Sample");
}

TEST(RegFileTest, RegTextInMemoryMustBeAReg) {
  LoadedRegistry registry;
  EXPECT_EQ(MountRegText(registry, "WINE REGISTRY Version 2\n", "memory"), "memory: not a .reg file");
  EXPECT_EQ(MountRegText(registry, "REGEDIT4\r\nnonsense\r\n", "memory"),
            "memory: line 2: not a key, a value or a comment: 'nonsense'");
}

}  // namespace
}  // namespace mirabex
