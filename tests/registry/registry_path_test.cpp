#include "registry/api/registry_path.h"

#include <gtest/gtest.h>

#include "registry/api/root_keys.h"
#include "tests/support/registry_builder.h"

namespace mirabex::registry {
namespace {

using test::RegistryBuilder;

constexpr const char* kVersion = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// Collects the format complaints a test causes.
class RegistryPathTest : public ::testing::Test {
 protected:
  std::vector<std::string> complaints;
  const FormatComplaint complain = [this](const std::string& message) { complaints.push_back(message); };
};

TEST_F(RegistryPathTest, RootNamesAreExactAndCaseSensitive) {
  EXPECT_EQ(RootKeyFromName("HKEY_CLASSES_ROOT"), 0x80000000u);
  EXPECT_EQ(RootKeyFromName("HKEY_LOCAL_MACHINE"), 0x80000002u);
  EXPECT_EQ(RootKeyFromName("HKEY_DYN_DATA"), 0x80000006u);
  EXPECT_EQ(RootKeyFromName("HKEY_local_machine"), 0u);
  EXPECT_EQ(RootKeyFromName("HKLM"), 0u);
  EXPECT_EQ(RootKeyName(0x80000005), "HKEY_CURRENT_CONFIG");
  EXPECT_EQ(RootKeyName(0x80000007), "");
}

TEST_F(RegistryPathTest, SplitsAndRefusesBadlyFormedPaths) {
  struct Case {
    const char* path;
    HKey root;
    const char* keyPath;
    bool complaint;
  } cases[] = {
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft", kHkeyLocalMachine, "SOFTWARE\\Microsoft", false},
      {"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, "", false},
      {"HKEY_CURRENT_USER\\A\\\\B", kHkeyCurrentUser, "A\\\\B", false},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\", 0, "", true},
      {"HKLM\\SOFTWARE", 0, "", true},
      {"hkey_local_machine\\SOFTWARE", 0, "", true},
      {"", 0, "", true},
      {"HKEY_LOCAL_MACHIN\\SOFTWARE", 0, "SOFTWARE", false},
  };
  for (const Case& c : cases) {
    complaints.clear();
    const SplitPath split = SplitRegistryPath(c.path, complain);
    EXPECT_EQ(split.root, c.root) << c.path;
    EXPECT_EQ(split.keyPath, c.keyPath) << c.path;
    EXPECT_EQ(complaints.size(), c.complaint ? 1u : 0u) << c.path;
  }
  complaints.clear();
  SplitRegistryPath("HKLM\\SOFTWARE", complain);
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_EQ(complaints[0], "Incorrect Format:\n\nHKLM\\SOFTWARE");
  complaints.clear();
  SplitRegistryPath("", complain);
  EXPECT_EQ(complaints.at(0), "Incorrect Format:\n\n");
}

TEST_F(RegistryPathTest, ReadsValuesAsText) {
  auto registry = RegistryBuilder()
                      .String(kVersion, "ProductName", "Microsoft Windows XP")
                      .String(kVersion, "Leading", "   spaced")
                      .String(kVersion, "Trailing", "spaced   ")
                      .String(kVersion, "Empty", "")
                      .String(kVersion, "Longest", std::string(254, 'x'))
                      .String(kVersion, "TooLong", std::string(255, 'x'))
                      .String(kVersion, "Accented", "Caf\xc3\xa9")
                      .Build();
  struct Case {
    const char* path;
    const char* value;
    std::string expected;
  } cases[] = {
      {kVersion, "ProductName", "Microsoft Windows XP"},
      {kVersion, "productname", "Microsoft Windows XP"},
      {kVersion, "Leading", "spaced"},
      {kVersion, "Trailing", "spaced   "},
      {kVersion, "Empty", ""},
      {kVersion, "Longest", std::string(254, 'x')},
      {kVersion, "TooLong", "Required version not found"},
      {kVersion, "Accented", "Caf\xe9"},
      {kVersion, "Missing", "Required version not found"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Nowhere", "ProductName", "Required version not found"},
      {"HKEY_LOCAL_MACHIN\\SOFTWARE", "ProductName", ""},
      {"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRegistryValue(*registry, c.path, c.value, complain), c.expected) << c.value;
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST_F(RegistryPathTest, ReadsTheSixtyFourBitView) {
  auto registry = RegistryBuilder()
                      .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Where", "sixtyfour")
                      .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Vendor", "Where", "thirtytwo")
                      .Build();
  EXPECT_EQ(ReadRegistryValue(*registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Where", complain), "sixtyfour");
}

TEST_F(RegistryPathTest, WritesAStringThatReadsBackWhole) {
  auto registry = RegistryBuilder().String(kVersion, "RegisteredOwner", "Old").Build();
  EXPECT_TRUE(WriteRegistryString(*registry, kVersion, "RegisteredOwner", "  New Owner  ", 0, complain));
  EXPECT_EQ(ReadRegistryValue(*registry, kVersion, "RegisteredOwner", complain), "New Owner  ");
  EXPECT_TRUE(WriteRegistryString(*registry, kVersion, "RegisteredOrganization", "", 0, complain));
  EXPECT_EQ(ReadRegistryValue(*registry, kVersion, "RegisteredOrganization", complain), "");

  HKey key = 0;
  ASSERT_EQ(
      registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, kKeyRead, &key),
      kErrorSuccess);
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  registry->RegQueryValueExA(key, "RegisteredOwner", &type, nullptr, &size);
  registry->RegCloseKey(key);
  EXPECT_EQ(type, kRegSz);
  EXPECT_EQ(size, 14u) << "the text and one NUL";
}

TEST_F(RegistryPathTest, WritingNeverCreatesAKeyAndReportsWhatFailed) {
  auto registry = RegistryBuilder().Key(kVersion).Build();
  EXPECT_FALSE(
      WriteRegistryString(*registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent", "RegisteredOwner", "x", 0, complain));
  EXPECT_EQ(ReadRegistryValue(*registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent", "RegisteredOwner", complain),
            "Required version not found");
  EXPECT_FALSE(WriteRegistryString(*registry, "HKEY_NOWHERE\\X", "V", "x", 0, complain));

  auto readOnly = RegistryBuilder(false).String(kVersion, "RegisteredOwner", "Old").Build();
  EXPECT_FALSE(WriteRegistryString(*readOnly, kVersion, "RegisteredOwner", "New", 0, complain));
  EXPECT_EQ(ReadRegistryValue(*readOnly, kVersion, "RegisteredOwner", complain), "Old");
  EXPECT_EQ(readOnly->OpenHandleCount(), 0u);
}

TEST_F(RegistryPathTest, WritesTheViewItIsAskedFor) {
  auto registry = RegistryBuilder()
                      .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Owner", "64")
                      .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Vendor", "Owner", "32")
                      .Build();
  ASSERT_TRUE(WriteRegistryString(*registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Owner", "new", kKeyWow64_64Key,
                                  complain));
  EXPECT_EQ(ReadRegistryValue(*registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", "Owner", complain), "new");
  EXPECT_EQ(ReadRegistryValue(*registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Vendor", "Owner", complain), "32");
}

TEST_F(RegistryPathTest, DeletesOnlyAValueThatExists) {
  const std::string registration = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\12.0\\Registration\\{X}";
  auto registry = RegistryBuilder()
                      .Value(registration, "DigitalProductID", kRegBinary, {1, 2, 3})
                      .String(registration, "ProductName", "Office")
                      .String("HKEY_CURRENT_USER", "AtRoot", "x")
                      .Build();
  EXPECT_TRUE(DeleteRegistryValue(*registry, registration + "\\DigitalProductID", complain));
  EXPECT_FALSE(DeleteRegistryValue(*registry, registration + "\\DigitalProductID", complain));
  EXPECT_EQ(ReadRegistryValue(*registry, registration, "ProductName", complain), "Office");
  EXPECT_FALSE(DeleteRegistryValue(*registry, "HKEY_NOWHERE\\Key\\Value", complain));
  EXPECT_FALSE(DeleteRegistryValue(*registry, "HKEY_LOCAL_MACHINE\\Software\\", complain));
  EXPECT_TRUE(DeleteRegistryValue(*registry, "HKEY_CURRENT_USER\\AtRoot", complain)) << "a value of the root itself";
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST_F(RegistryPathTest, TellsAValueThatIsNotThereFromADeletionThatWasRefused) {
  const std::string key = "HKEY_LOCAL_MACHINE\\Software\\Vendor";
  const auto build = [&](bool writable) {
    return RegistryBuilder(writable)
        .String(key, "Here", "x")
        .Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node")
        .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Vendor", "Only32", "x")
        .Build();
  };
  const auto writable = build(true);
  const auto readOnly = build(false);
  const struct {
    LoadedRegistry& registry;
    std::string path;
    std::uint32_t view;
    ValueDeletion expected;
  } cases[] = {
      {*writable, key + "\\Here", kKeyWow64_64Key, ValueDeletion::Deleted},
      {*writable, key + "\\Here", kKeyWow64_64Key, ValueDeletion::NotThere},
      {*writable, key + "\\Only32", kKeyWow64_64Key, ValueDeletion::NotThere},
      {*writable, key + "\\Only32", 0, ValueDeletion::Deleted},
      {*writable, key + "\\Missing\\Value", 0, ValueDeletion::NotThere},
      {*writable, "HKEY_NOWHERE\\Key\\Value", 0, ValueDeletion::NotThere},
      {*readOnly, key + "\\Here", kKeyWow64_64Key, ValueDeletion::Refused},
      {*readOnly, key + "\\Absent", kKeyWow64_64Key, ValueDeletion::Refused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeleteRegistryValue(c.registry, c.path, c.view, complain), c.expected) << c.path << " view " << c.view;
  }
  EXPECT_EQ(ReadRegistryValue(*readOnly, key, "Here", complain), "x");
  EXPECT_EQ(writable->OpenHandleCount() + readOnly->OpenHandleCount(), 0u);
}

}  // namespace
}  // namespace mirabex::registry
