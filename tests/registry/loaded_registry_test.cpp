#include "registry/tree/loaded_registry.h"

#include <cstring>
#include <gtest/gtest.h>

#include "tests/support/registry_builder.h"
#include "tests/support/registry_probe.h"

namespace mirabex::registry {
namespace {

using test::RegistryBuilder;

constexpr const char* kMachine = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor";

std::unique_ptr<LoadedRegistry> VendorRegistry(bool writable = true) {
  return RegistryBuilder(writable)
      .String(kMachine, "Name", "Example")
      .Dword(kMachine, "Count", 26)
      .Value(kMachine, "Blob", kRegBinary, {1, 2, 3})
      .Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\beta")
      .Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Alpha")
      .Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\_under")
      .Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Zulu")
      .Build();
}

HKey Open(RegistryApi& registry, std::string_view path, std::uint32_t access = kKeyRead) {
  HKey key = 0;
  EXPECT_EQ(registry.RegOpenKeyExA(kHkeyLocalMachine, path, 0, access, &key), kErrorSuccess) << path;
  return key;
}

TEST(LoadedRegistry, OpensKeysWithoutRegardToCaseAndReportsMissingOnes) {
  auto registry = VendorRegistry();
  HKey key = 0;
  EXPECT_EQ(registry->RegOpenKeyExA(kHkeyLocalMachine, "software\\VENDOR", 0, kKeyRead, &key), kErrorSuccess);
  EXPECT_EQ(registry->RegCloseKey(key), kErrorSuccess);
  EXPECT_EQ(registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Nobody", 0, kKeyRead, &key), kErrorFileNotFound);
  EXPECT_EQ(registry->RegOpenKeyExA(0x1234, "", 0, kKeyRead, &key), kErrorInvalidHandle);
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST(LoadedRegistry, AnEmptyPathOpensTheKeyItself) {
  auto registry = VendorRegistry();
  const HKey vendor = Open(*registry, "SOFTWARE\\Vendor");
  HKey same = 0;
  ASSERT_EQ(registry->RegOpenKeyExA(vendor, "", 0, kKeyRead, &same), kErrorSuccess);
  std::uint32_t size = 0;
  EXPECT_EQ(registry->RegQueryValueExA(same, "Name", nullptr, nullptr, &size), kErrorSuccess);
  registry->RegCloseKey(same);
  registry->RegCloseKey(vendor);
}

TEST(LoadedRegistry, QueriesConvertStringsToAnsiAndReportSizes) {
  auto registry = VendorRegistry();
  const HKey key = Open(*registry, "SOFTWARE\\Vendor");
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  ASSERT_EQ(registry->RegQueryValueExA(key, "name", &type, nullptr, &size), kErrorSuccess);
  EXPECT_EQ(type, kRegSz);
  EXPECT_EQ(size, 8u) << "seven ANSI bytes and the stored NUL";

  char small[4];
  std::uint32_t smallSize = sizeof small;
  EXPECT_EQ(registry->RegQueryValueExA(key, "Name", nullptr, reinterpret_cast<std::uint8_t*>(small), &smallSize),
            kErrorMoreData);
  EXPECT_EQ(smallSize, 8u);

  char exact[8];
  std::uint32_t exactSize = sizeof exact;
  ASSERT_EQ(registry->RegQueryValueExA(key, "Name", nullptr, reinterpret_cast<std::uint8_t*>(exact), &exactSize),
            kErrorSuccess);
  EXPECT_EQ(std::string(exact, exactSize), std::string("Example\0", 8));

  std::uint8_t dword[4];
  std::uint32_t dwordSize = sizeof dword;
  ASSERT_EQ(registry->RegQueryValueExA(key, "Count", &type, dword, &dwordSize), kErrorSuccess);
  EXPECT_EQ(type, kRegDword);
  EXPECT_EQ(dword[0], 26);
  EXPECT_EQ(registry->RegQueryValueExA(key, "Missing", nullptr, nullptr, &size), kErrorFileNotFound);
  registry->RegCloseKey(key);
}

TEST(LoadedRegistry, EnumeratesSubKeysSortedByUpperCaseNameAndValuesInStoredOrder) {
  auto registry = VendorRegistry();
  const HKey key = Open(*registry, "SOFTWARE\\Vendor");
  std::vector<std::string> keys;
  char name[260];
  for (std::uint32_t i = 0; registry->RegEnumKeyA(key, i, name, sizeof name) == kErrorSuccess; ++i)
    keys.push_back(name);
  // '_' sorts after the upper-case letters, as Windows orders upper-cased names.
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "Zulu", "_under"}));
  EXPECT_EQ(registry->RegEnumKeyA(key, 4, name, sizeof name), kErrorNoMoreItems);
  EXPECT_EQ(registry->RegEnumKeyA(key, 0, name, 5), kErrorMoreData) << "Alpha and its NUL need six";

  std::vector<std::string> values;
  for (std::uint32_t i = 0;; ++i) {
    std::uint32_t nameLength = sizeof name;
    std::uint8_t data[16];
    std::uint32_t dataSize = sizeof data;
    std::uint32_t type = 0;
    const Status status = registry->RegEnumValueA(key, i, name, &nameLength, &type, data, &dataSize);
    if (status != kErrorSuccess) {
      EXPECT_EQ(status, kErrorNoMoreItems);
      break;
    }
    EXPECT_EQ(nameLength, std::strlen(name));
    values.push_back(name);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"Name", "Count", "Blob"}));

  std::uint32_t nameLength = sizeof name;
  std::uint8_t data[2];
  std::uint32_t dataSize = sizeof data;
  EXPECT_EQ(registry->RegEnumValueA(key, 2, name, &nameLength, nullptr, data, &dataSize), kErrorMoreData);
  EXPECT_EQ(dataSize, 3u);
  registry->RegCloseKey(key);
}

TEST(LoadedRegistry, AccessMasksLimitWhatAHandleMayDo) {
  auto registry = VendorRegistry();
  const HKey writeOnly = Open(*registry, "SOFTWARE\\Vendor", kKeyWrite);
  std::uint32_t size = 0;
  EXPECT_EQ(registry->RegQueryValueExA(writeOnly, "Name", nullptr, nullptr, &size), kErrorAccessDenied);
  registry->RegCloseKey(writeOnly);

  const HKey readOnly = Open(*registry, "SOFTWARE\\Vendor", kKeyQueryValue);
  const std::uint8_t data[] = {'x', 0};
  EXPECT_EQ(registry->RegSetValueExA(readOnly, "Name", kRegSz, data, 2), kErrorAccessDenied);
  char name[16];
  EXPECT_EQ(registry->RegEnumKeyA(readOnly, 0, name, sizeof name), kErrorAccessDenied);
  registry->RegCloseKey(readOnly);
}

TEST(LoadedRegistry, ASourceThatCannotBeWrittenRefusesWriteAccess) {
  auto registry = VendorRegistry(false);
  HKey key = 0;
  EXPECT_EQ(registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Vendor", 0, kKeyWrite, &key), kErrorAccessDenied);
  EXPECT_EQ(registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Vendor", 0, kKeyRead, &key), kErrorSuccess);
  registry->RegCloseKey(key);
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST(LoadedRegistry, SetAndDeleteValuesThroughAWriteHandle) {
  auto registry = VendorRegistry();
  const HKey key = Open(*registry, "SOFTWARE\\Vendor", kKeyWrite);
  const std::uint8_t data[] = {'N', 'e', 'w', 0};
  EXPECT_EQ(registry->RegSetValueExA(key, "Fresh", kRegSz, data, sizeof data), kErrorSuccess);
  EXPECT_EQ(registry->RegDeleteValueA(key, "COUNT"), kErrorSuccess);
  EXPECT_EQ(registry->RegDeleteValueA(key, "Count"), kErrorFileNotFound);
  EXPECT_EQ(registry->RegCloseKey(key), kErrorSuccess);

  const HKey reader = Open(*registry, "SOFTWARE\\Vendor");
  char text[8];
  std::uint32_t size = sizeof text;
  ASSERT_EQ(registry->RegQueryValueExA(reader, "fresh", nullptr, reinterpret_cast<std::uint8_t*>(text), &size),
            kErrorSuccess);
  EXPECT_EQ(std::string(text, size), std::string("New\0", 4));
  EXPECT_EQ(registry->RegQueryValueExA(reader, "Count", nullptr, nullptr, &size), kErrorFileNotFound);
  registry->RegCloseKey(reader);
}

// A store whose file cannot be written: the loaded tree must not keep what
// never reached the file.
class FailingStore final : public RegistryStore {
 public:
  std::string Name() const override { return "failing"; }
  bool Writable() const override { return true; }
  Status Commit(const KeyNode&) override { return kErrorWriteFault; }
};

TEST(LoadedRegistry, AFailedCommitRestoresTheKeyAndIsReported) {
  LoadedRegistry registry;
  auto tree = std::make_unique<KeyNode>("Vendor", &registry.AddStore(std::make_unique<FailingStore>()));
  tree->SetValue("Owner", kRegSz, test::StoredString("Old"));
  ASSERT_EQ(registry.Mount(kHkeyLocalMachine, "SOFTWARE\\Vendor", std::move(tree)), "");

  const HKey key = Open(registry, "SOFTWARE\\Vendor", kKeyWrite);
  const std::uint8_t data[] = {'N', 0};
  ASSERT_EQ(registry.RegSetValueExA(key, "Owner", kRegSz, data, 2), kErrorSuccess);
  EXPECT_EQ(registry.RegCloseKey(key), kErrorWriteFault);

  const KeyNode* vendor = registry.Root(kHkeyLocalMachine).FindChild("SOFTWARE")->FindChild("Vendor");
  EXPECT_EQ(vendor->FindValue("Owner")->data, test::StoredString("Old"));
}

class CountingStore final : public RegistryStore {
 public:
  std::string Name() const override { return "counting"; }
  bool Writable() const override { return true; }
  Status Commit(const KeyNode&) override {
    ++commits;
    return kErrorSuccess;
  }
  int commits = 0;
};

TEST(LoadedRegistry, CommitsOncePerWrittenKeyAndAtOnceThroughAPredefinedRoot) {
  LoadedRegistry registry;
  auto& store = static_cast<CountingStore&>(registry.AddStore(std::make_unique<CountingStore>()));
  ASSERT_EQ(registry.Mount(kHkeyCurrentUser, "", std::make_unique<KeyNode>("", &store)), "");
  const std::uint8_t data[] = {'x', 0};

  HKey key = 0;
  ASSERT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, "", 0, kKeyWrite, &key), kErrorSuccess);
  registry.RegSetValueExA(key, "A", kRegSz, data, 2);
  registry.RegSetValueExA(key, "B", kRegSz, data, 2);
  EXPECT_EQ(store.commits, 0) << "nothing is written before the key is closed";
  registry.RegCloseKey(key);
  EXPECT_EQ(store.commits, 1);

  registry.RegSetValueExA(kHkeyCurrentUser, "C", kRegSz, data, 2);
  EXPECT_EQ(store.commits, 2);
  registry.RegCloseKey(kHkeyCurrentUser);
  EXPECT_EQ(store.commits, 2);
}

TEST(LoadedRegistry, MountingRefusesAKeyTwoSourcesFillAndAttachesNothing) {
  LoadedRegistry registry;
  RegistryStore& first = registry.AddStore(std::make_unique<MemoryStore>("first"));
  RegistryStore& second = registry.AddStore(std::make_unique<MemoryStore>("second"));
  auto a = std::make_unique<KeyNode>("", &first);
  a->GetOrAddChild("Shared", &first).SetValue("X", kRegDword, {1, 0, 0, 0});
  ASSERT_EQ(registry.Mount(kHkeyLocalMachine, "SOFTWARE", std::move(a)), "");

  auto b = std::make_unique<KeyNode>("", &second);
  b->GetOrAddChild("Own", &second).SetValue("Y", kRegDword, {2, 0, 0, 0});
  b->GetOrAddChild("Shared", &second).SetValue("Z", kRegDword, {3, 0, 0, 0});
  EXPECT_EQ(registry.Mount(kHkeyLocalMachine, "SOFTWARE", std::move(b)),
            "two sources provide the key HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared");
  EXPECT_EQ(registry.Root(kHkeyLocalMachine).FindChild("SOFTWARE")->FindChild("Own"), nullptr);

  auto c = std::make_unique<KeyNode>("", &second);
  c->GetOrAddChild("Shared", &second).GetOrAddChild("Deeper", &second).SetValue("Z", kRegDword, {3, 0, 0, 0});
  EXPECT_EQ(registry.Mount(kHkeyLocalMachine, "SOFTWARE", std::move(c)), "") << "a key without values joins";
}

// A 64-bit registry keeps the 32-bit copy of SOFTWARE under Wow6432Node.
std::unique_ptr<LoadedRegistry> SixtyFourBitRegistry() {
  return RegistryBuilder()
      .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\Probe", "Where", "sixtyfour")
      .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Office\\Probe", "Where", "thirtytwo")
      .String("HKEY_LOCAL_MACHINE\\SYSTEM\\Setup", "Where", "shared")
      .Build();
}

std::string Where(RegistryApi& registry, std::string_view path, std::uint32_t view) {
  return test::QueryString(registry, kHkeyLocalMachine, path, "Where", kKeyRead | view).value_or("missing");
}

TEST(LoadedRegistry, OnePathNamesTwoKeysInTheTwoViews) {
  auto registry = SixtyFourBitRegistry();
  EXPECT_EQ(Where(*registry, "SOFTWARE\\Microsoft\\Office\\Probe", 0), "thirtytwo");
  EXPECT_EQ(Where(*registry, "SOFTWARE\\Microsoft\\Office\\Probe", kKeyWow64_32Key), "thirtytwo");
  EXPECT_EQ(Where(*registry, "Software\\Microsoft\\Office\\Probe", kKeyWow64_64Key), "sixtyfour");
  EXPECT_EQ(Where(*registry, "SOFTWARE\\Wow6432Node\\Microsoft\\Office\\Probe", 0), "thirtytwo");
  EXPECT_EQ(Where(*registry, "SYSTEM\\Setup", 0), "shared") << "only SOFTWARE has two views";

  // A key opened in the 32-bit view stays in it for relative opens.
  const HKey software = Open(*registry, "SOFTWARE");
  HKey probe = 0;
  ASSERT_EQ(registry->RegOpenKeyExA(software, "Microsoft\\Office\\Probe", 0, kKeyRead, &probe), kErrorSuccess);
  registry->RegCloseKey(probe);
  registry->RegCloseKey(software);
}

// Each open starts where its path parts from the one before; whatever came
// before, a path names the key it names on its own.
TEST(LoadedRegistry, OpensPathAfterPathAsAWalkDoesWhateverTheOpenBefore) {
  auto registry = SixtyFourBitRegistry();
  const struct {
    std::string_view path;
    std::uint32_t view;
    std::string_view where;
  } opens[] = {
      {"SOFTWARE\\Microsoft\\Office\\Probe", kKeyWow64_64Key, "sixtyfour"},
      {"SOFTWARE\\Microsoft\\Office\\Probe", 0, "thirtytwo"},
      {"SOFTWARE\\Microsoft\\Office\\Nothing", 0, "missing"},
      {"software\\microsoft\\office\\probe", kKeyWow64_64Key, "sixtyfour"},
      {"SOFTWARE\\Microsoft\\Office\\Probe\\Deeper", kKeyWow64_64Key, "missing"},
      {"SOFTWARE\\Microsoft\\Office\\Probe", kKeyWow64_64Key, "sixtyfour"},
      {"SYSTEM\\Setup", 0, "shared"},
      {"SOFTWARE\\Wow6432Node\\Microsoft\\Office\\Probe", kKeyWow64_64Key, "thirtytwo"},
      {"SOFTWARE\\\\Microsoft\\Office\\Probe\\", kKeyWow64_64Key, "sixtyfour"},
  };
  for (const auto& open : opens) EXPECT_EQ(Where(*registry, open.path, open.view), open.where) << open.path;

  // A source mounted later may give the registry its second view.
  auto oneView = VendorRegistry();
  EXPECT_EQ(test::QueryString(*oneView, kHkeyLocalMachine, "SOFTWARE\\Vendor", "Name"), "Example");
  auto thirtyTwo = std::make_unique<KeyNode>("Wow6432Node", nullptr);
  thirtyTwo->GetOrAddChild("Vendor", nullptr).SetValue("Name", kRegSz, {'3', 0, '2', 0, 0, 0});
  ASSERT_EQ(oneView->Mount(kHkeyLocalMachine, "SOFTWARE\\Wow6432Node", std::move(thirtyTwo)), "");
  EXPECT_EQ(test::QueryString(*oneView, kHkeyLocalMachine, "SOFTWARE\\Vendor", "Name"), "32");
  EXPECT_EQ(test::QueryString(*oneView, kHkeyLocalMachine, "SOFTWARE\\Vendor", "Name", kKeyRead | kKeyWow64_64Key),
            "Example");
}

// Names that begin alike, a path that goes on from the one before or stops
// inside it, and the sub key just listed, in its own case or another.
TEST(LoadedRegistry, APathNamesItsKeyWhateverWasOpenedOrListedBefore) {
  auto registry = RegistryBuilder()
                      .String("HKEY_LOCAL_MACHINE\\S\\Ab", "Where", "ab")
                      .String("HKEY_LOCAL_MACHINE\\S\\Abc", "Where", "abc")
                      .String("HKEY_LOCAL_MACHINE\\S\\Abc\\D", "Where", "d")
                      .Build();
  // Listed with a twin whose name differs in case only, as a damaged hive may hold.
  KeyNode& s = *registry->Root(kHkeyLocalMachine).FindChild("S");
  s.AppendChild(std::make_unique<KeyNode>("aBC", nullptr)).SetValue("Where", kRegSz, test::StoredString("twin"));
  s.SortChildren();

  const HKey parent = Open(*registry, "S");
  char name[8];
  const auto list = [&](std::uint32_t index) {
    ASSERT_EQ(registry->RegEnumKeyA(parent, index, name, sizeof name), kErrorSuccess);
  };
  const struct {
    std::uint32_t listed;
    std::string_view path;
    std::string_view where;
  } opens[] = {
      {0, "S\\Ab", "ab"},        {1, "S\\Abc", "abc"},    {2, "S\\aBC", "abc"},       {2, "S\\Abc\\D", "d"},
      {2, "S\\Abc\\", "abc"},    {0, "S\\A", "missing"},  {1, "S\\Abc\\D", "d"},      {0, "S\\ab", "ab"},
      {0, "S\\Abcd", "missing"}, {1, "S\\\\Abc\\D", "d"}, {1, "S\\Ab\\D", "missing"},
  };
  for (const auto& open : opens) {
    list(open.listed);
    EXPECT_EQ(test::QueryString(*registry, kHkeyLocalMachine, open.path, "Where").value_or("missing"), open.where)
        << open.path << " after listing " << open.listed;
  }
  registry->RegCloseKey(parent);
}

TEST(LoadedRegistry, ARegistryWithoutWow6432NodeHasOneView) {
  auto registry = VendorRegistry();
  for (std::uint32_t view : {0u, kKeyWow64_64Key, kKeyWow64_32Key}) {
    EXPECT_EQ(test::QueryString(*registry, kHkeyLocalMachine, "SOFTWARE\\Vendor", "Name", kKeyRead | view), "Example");
  }
}

}  // namespace
}  // namespace mirabex::registry
