#include "registry/startup_data.h"

#include <gtest/gtest.h>

#include "core/product_key_decoder.h"
#include "registry/keys/product_key_reader.h"
#include "registry/api/registry_path.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/registry_builder.h"

namespace mirabex::registry {
namespace {

using test::MakeDigitalProductId;
using test::RegistryBuilder;

constexpr const char* kNt = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kWin9x = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kKey = "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4";

RegistryBuilder NtSystem(std::string_view productName) {
  RegistryBuilder builder;
  builder.String(kNt, "ProductName", productName)
      .String(kNt, "CSDVersion", "Service Pack 3")
      .String(kNt, "ProductId", "55274-640-1011873-23081")
      .String(kNt, "RegisteredOwner", "Ada Sample")
      .String(kNt, "RegisteredOrganization", "Sample Workshop")
      .Value(kNt, "DigitalProductId", kRegBinary, MakeDigitalProductId(kKey))
      .String(kWin9x, "ProgramFilesDir", "C:\\Program Files");
  return builder;
}

TEST(StartupData, FillsTheWindowsPanelOnTheNtFamily) {
  auto registry = NtSystem("Microsoft Windows XP").Build();
  const StartupData data = GatherStartupData(*registry, "BOX", {});
  EXPECT_EQ(data.visiblePanel, Panel::Windows);
  EXPECT_EQ(data.text1, "Microsoft Windows XP");
  EXPECT_EQ(data.text2, kKey);
  EXPECT_EQ(data.text25, "Service Pack 3");
  EXPECT_EQ(data.text3, "Ada Sample");
  EXPECT_EQ(data.text4, "Sample Workshop");
  EXPECT_EQ(data.text24, "55274-640-1011873-23081");
  EXPECT_FALSE(data.command24Enabled);
  EXPECT_TRUE(data.command10Enabled);
  for (const std::string* box : {&data.text7, &data.text8, &data.text14, &data.text15}) {
    EXPECT_EQ(*box, "Required version not found");
  }
  EXPECT_EQ(data.text19, "BOX");
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST(StartupData, OffersTheKeyChangeOnlyForExactlyWindowsXp) {
  for (const char* name : {"Microsoft Windows 7", "Windows Vista (TM) Business", "Microsoft Windows 2000",
                           "Microsoft Windows XP ", "microsoft windows xp"}) {
    auto registry = NtSystem(name).Build();
    EXPECT_FALSE(GatherStartupData(*registry, "", {}).command10Enabled) << name;
  }
}

TEST(StartupData, FallsBackForMissingValues) {
  auto registry = RegistryBuilder().Key(kNt).Build();
  const StartupData data = GatherStartupData(*registry, "", {});
  EXPECT_EQ(data.text25, "No Service Pack Installed");
  EXPECT_EQ(data.text1, "Required version not found");
  EXPECT_EQ(data.text2, "Could not Read Product Key");
  EXPECT_FALSE(data.command10Enabled);
  EXPECT_FALSE(data.command24Enabled);

  auto emptyPack = NtSystem("Microsoft Windows XP").String(kNt, "CSDVersion", "").Build();
  EXPECT_EQ(GatherStartupData(*emptyPack, "", {}).text25, "") << "a present empty service pack stays empty";
}

TEST(StartupData, ShowsTheWindows98PanelWhenItsProductNameReads) {
  auto registry = NtSystem("Microsoft Windows XP")
                      .String(kWin9x, "ProductName", "Microsoft Windows 98")
                      .String(kWin9x, "ProductKey", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY")
                      .String(kWin9x, "RegisteredOwner", "Old Owner")
                      .String(kWin9x, "RegisteredOrganization", "Old Org")
                      .Build();
  const StartupData data = GatherStartupData(*registry, "W98BOX", {});
  EXPECT_EQ(data.visiblePanel, Panel::Windows98);
  EXPECT_EQ(data.text7, "Microsoft Windows 98");
  EXPECT_EQ(data.text8, "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY");
  EXPECT_EQ(data.text14, "Old Owner");
  EXPECT_EQ(data.text15, "Old Org");
  EXPECT_EQ(data.text19, "W98BOX");
  EXPECT_TRUE(data.command24Enabled);
  EXPECT_TRUE(data.command10Enabled);
  EXPECT_EQ(data.text1, "") << "the NT values are not read";
  EXPECT_EQ(data.text2, kKey) << "the key is read on every system";
}

// The key of a record cut after `size` bytes: what is missing counts as zero.
std::string KeyOfShortRecord(std::size_t size) {
  EncodedKey key = test::EncodeProductKey(kKey);
  for (std::size_t i = size - kEncodedKeyOffset; i < key.size(); ++i) key[i] = 0;
  return DecodeProductKey(key);
}

TEST(ProductKeyReader, ReadsRecordsUpTo164BytesFromTheSixtyFourBitView) {
  struct Case {
    std::size_t size;
    std::string expected;
  } cases[] = {
      {164, kKey},
      {100, kKey},
      {60, KeyOfShortRecord(60)},
      {165, "Could not Read Product Key"},
  };
  for (const Case& c : cases) {
    auto registry = RegistryBuilder().Value(kNt, "DigitalProductId", kRegBinary, MakeDigitalProductId(kKey, c.size)).Build();
    EXPECT_EQ(sGetXPCDKey(*registry), c.expected) << c.size;
  }
  auto sixtyFour = RegistryBuilder()
                       .Value(kNt, "DigitalProductId", kRegBinary, MakeDigitalProductId(kKey))
                       .Value("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion",
                              "DigitalProductId", kRegBinary, MakeDigitalProductId("BBBBB-BBBBB-BBBBB-BBBBB-BBBBB"))
                       .Build();
  EXPECT_EQ(sGetXPCDKey(*sixtyFour), kKey);
  auto noKey = RegistryBuilder().Key("HKEY_LOCAL_MACHINE\\SOFTWARE").Build();
  EXPECT_EQ(sGetXPCDKey(*noKey), "Could not Read Product Key");
}

TEST(ProductKeyReader, AThousandReadsLeaveNoKeyOpen) {
  auto registry = NtSystem("Microsoft Windows XP").Build();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(sGetXPCDKey(*registry), kKey);
    ReadRegistryValue(*registry, kNt, "ProductId", {});
  }
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

}  // namespace
}  // namespace mirabex::registry
