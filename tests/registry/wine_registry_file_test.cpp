// Wine's registry files as registry sources: the format's escapes and value
// forms, and the registry of a real prefix written by Wine 8.

#include <gtest/gtest.h>

#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"
#include "tests/support/registry_builder.h"
#include "tests/support/registry_probe.h"
#include "tests/support/temp_dir.h"

namespace mirabex {
namespace {

using namespace registry;

constexpr std::string_view kNtCurrentVersion = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";

std::vector<std::uint8_t> Utf16Units(std::u16string_view units) {
  std::vector<std::uint8_t> bytes;
  for (char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

TEST(WineRegistryFileTest, ReadsWinesEscapesAndValueForms) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "system.reg",
                       "WINE REGISTRY Version 2\n"
                       ";; All keys relative to REGISTRY\\\\Machine\n"
                       "\n"
                       "#arch=win64\n"
                       "\n"
                       "[Software\\\\Escapes] 1700000000\n"
                       "#time=1d9f0f6a1b2c3d4\n"
                       "#class=\"Class\\\"Name\"\n"
                       "\"Latin\"=\"Zo\\x00ebB \\xe9\"\n"
                       "\"Controls\"=\"tab\\there\\nnew\\\\line \\\"q\\\" \\101\\0102\"\n"
                       "\"Unknown\"=\"\\q\\x\"\n"
                       "\"Expand\"=str(2):\"%SystemRoot%\\\\x\"\n"
                       "\"Multi\"=str(7):\"one\\0two\\0\"\n"
                       "\"Link\"=hex(6):5c,00,41,00\n"
                       "\"Number\"=dword:00000010\n"
                       "@=\"default\"\n"
                       "\n"
                       "[Software\\\\Br\\]acket\\\\\\x00e9t\\x00e9] 1700000001\n"
                       "#link\n"
                       "\"Raw \\\"name\\\"\"=\"caf\xC3\xA9\"\n");
  const OpenedSource source = OpenRegistrySource({(dir / "system.reg").string()});
  ASSERT_TRUE(source.registry) << source.error;
  const LoadedRegistry& loaded = test::Loaded(source);

  const struct {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  } cases[] = {
      {"Latin", kRegSz,
       test::StoredString("Zo\xC3\xAB"
                          "B \xC3\xA9")},
      {"Controls", kRegSz, test::StoredString("tab\there\nnew\\line \"q\" A\b2")},
      {"Unknown", kRegSz, test::StoredString("qx")},
      {"Expand", kRegExpandSz, test::StoredString("%SystemRoot%\\x")},
      {"Multi", kRegMultiSz, Utf16Units(std::u16string_view(u"one\0two\0\0", 9))},
      {"Link", kRegLink, {0x5c, 0, 0x41, 0}},
      {"Number", kRegDword, {0x10, 0, 0, 0}},
      {"", kRegSz, test::StoredString("default")},
  };
  for (const auto& expected : cases) {
    const RegistryValue* value = test::StoredValue(loaded, "HKEY_LOCAL_MACHINE\\Software\\Escapes", expected.name);
    ASSERT_NE(value, nullptr) << expected.name;
    EXPECT_EQ(value->type, expected.type) << expected.name;
    EXPECT_EQ(value->data, expected.data) << expected.name;
  }
  const RegistryValue* raw =
      test::StoredValue(loaded, "HKEY_LOCAL_MACHINE\\Software\\Br]acket\\\xC3\xA9t\xC3\xA9", "Raw \"name\"");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->data, test::StoredString("caf\xC3\xA9"));
}

TEST(WineRegistryFileTest, TheSourceNamesItsPrefixWhetherTheFolderOrOneOfItsFilesIsGiven) {
  test::TempDir prefix;
  test::WriteFileBytes(prefix / "system.reg", "WINE REGISTRY Version 2\n\n[Software\\\\A] 1700000000\n");
  test::WriteFileBytes(prefix / "plain.reg", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\A]\n");
  EXPECT_EQ(OpenRegistrySource({prefix.Path().string()}).winePrefix, prefix.Path());
  EXPECT_EQ(OpenRegistrySource({(prefix / "system.reg").string()}).winePrefix, prefix.Path());
  EXPECT_EQ(OpenRegistrySource({(prefix / "plain.reg").string()}).winePrefix, std::filesystem::path());
  EXPECT_EQ(OpenRegistrySource({"demo"}).winePrefix, std::filesystem::path());
}

class WineFixtureTest : public testing::Test {
 protected:
  void SetUp() override {
    MIRABEX_SKIP_WITHOUT_FIXTURES();
    for (const char* file : {"wine/system.reg.xz", "wine/user.reg.xz", "wine/userdef.reg.xz"}) {
      test::CopyFixture(file, prefix_.Path());
    }
  }

  test::TempDir prefix_;
};

TEST_F(WineFixtureTest, APrefixShowsWinesSystemValues) {
  const OpenedSource source = OpenRegistrySource({prefix_.Path().string()});
  ASSERT_TRUE(source.registry) << source.error;
  EXPECT_EQ(ReadRegistryValue(*source.registry, kNtCurrentVersion, "ProductName", {}), "Microsoft Windows 7");
  EXPECT_EQ(ReadRegistryValue(*source.registry, kNtCurrentVersion, "CSDVersion", {}), "Service Pack 1");
  EXPECT_EQ(ReadRegistryValue(*source.registry, kNtCurrentVersion, "ProductId", {}), "12345-oem-0000001-54321");
  EXPECT_EQ(ReadRegistryValue(*source.registry, kNtCurrentVersion, "RegisteredOwner", {}), "");
  EXPECT_EQ(ReadRegistryValue(*source.registry, "HKEY_CURRENT_USER\\Control Panel\\Colors", "ActiveBorder", {}),
            "255 255 255");

  const RegistryValue* productId = test::StoredValue(test::Loaded(source), kNtCurrentVersion, "DigitalProductId");
  ASSERT_NE(productId, nullptr);
  EXPECT_EQ(productId->data, std::vector<std::uint8_t>(164, 0));

  const auto& stores = test::Loaded(source).Stores();
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0]->Name(), (prefix_.Path() / "system.reg").string());
  EXPECT_EQ(stores[1]->Name(), (prefix_.Path() / "user.reg").string());
}

TEST_F(WineFixtureTest, AThirtyTwoBitOpenSeesWinesThirtyTwoBitView) {
  const OpenedSource source = OpenRegistrySource({(prefix_.Path() / "system.reg").string()});
  ASSERT_TRUE(source.registry) << source.error;
  constexpr std::string_view kProbe = "Software\\Microsoft\\Office\\Probe";
  EXPECT_EQ(test::QueryString(*source.registry, kHkeyLocalMachine, kProbe, "Where"), "thirtytwo");
  EXPECT_EQ(test::QueryString(*source.registry, kHkeyLocalMachine, kProbe, "Where", kKeyQueryValue | kKeyWow64_64Key),
            "sixtyfour");
}

TEST_F(WineFixtureTest, TheDefaultUserFileMountsAtTheCurrentUser) {
  const OpenedSource source = OpenRegistrySource({(prefix_.Path() / "userdef.reg").string()});
  ASSERT_TRUE(source.registry) << source.error;
  const LoadedRegistry& loaded = test::Loaded(source);
  EXPECT_FALSE(loaded.Root(kHkeyCurrentUser).Children().empty());
  EXPECT_TRUE(loaded.Root(kHkeyLocalMachine).Children().empty());
}

}  // namespace
}  // namespace mirabex
