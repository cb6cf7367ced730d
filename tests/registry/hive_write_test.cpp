// Writing to hive files: what the owner change and the Office key removal do
// must reach the file, safely, and a hive that may not be written stays as
// it was.

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "files/file_replace.h"
#include "presenters/main/startup_data.h"
#include "registry/api/registry_path.h"
#include "registry/keys/current_version_keys.h"
#include "registry/keys/product_key_reader.h"
#include "registry/source/registry_source.h"
#include "registry/tree/loaded_registry.h"
#include "tests/support/registry_dump.h"
#include "tests/support/reglookup_view.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_hives.h"

namespace mirabex::registry {
namespace {

using presenters::GatherStartupData;
using presenters::StartupData;

namespace fs = std::filesystem;

const std::string kCurrentVersion(kNtCurrentVersionPath);
// In the 32-bit view, where the removal of an Office key looks.
const std::string kOfficeRegistration =
    "SOFTWARE\\Microsoft\\Office\\11.0\\Registration\\{90110409-6000-11D3-8CFE-0150048383C9}";

fs::path SaveXpHive(const fs::path& file) {
  fs::create_directories(file.parent_path());
  EXPECT_TRUE(test::HiveOf(test::XpSoftwareEntries()).Save(file));
  return file;
}

OpenedSource Open(const fs::path& hive) {
  OpenedSource opened = OpenRegistrySource({hive.string()});
  EXPECT_TRUE(opened.registry) << opened.error;
  return opened;
}

bool SetOwner(RegistryApi& registry, std::string_view owner) {
  return WriteRegistryString(registry, kCurrentVersion, "RegisteredOwner", owner, kKeyWow64_64Key, {});
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HiveWrite, OwnerWritesAndKeyRemovalsRoundTripThroughAReopenAndKeepTheOriginalOnce) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = SaveXpHive(dir / "SOFTWARE");
  const std::string original = test::ReadFileBytes(hive);
  OpenedSource opened = Open(hive);

  ASSERT_TRUE(SetOwner(*opened.registry, "Max M\xFCller"));
  EXPECT_EQ(test::ReadFileBytes(files::OriginalCopyPath(hive)), original);
  ASSERT_TRUE(WriteRegistryString(*opened.registry, kCurrentVersion, "RegisteredOrganization", "Neue GmbH",
                                  kKeyWow64_64Key, {}));
  ASSERT_EQ(ReadProductKey(*opened.registry, kOfficeRegistration, "DigitalProductID", 0), test::kOfficeKey);
  ASSERT_TRUE(
      DeleteRegistryValue(*opened.registry, "HKEY_LOCAL_MACHINE\\" + kOfficeRegistration + "\\DigitalProductID", {}));
  EXPECT_EQ(static_cast<LoadedRegistry&>(*opened.registry).OpenHandleCount(), 0u);
  EXPECT_EQ(test::ReadFileBytes(files::OriginalCopyPath(hive)), original) << "the copy of the original is made once";
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"SOFTWARE", "SOFTWARE.mirabex-original"}));

  OpenedSource reopened = Open(hive);
  EXPECT_EQ(test::DumpRegistry(*reopened.registry, kHkeyLocalMachine, "SOFTWARE", kKeyWow64_64Key),
            test::DumpRegistry(*opened.registry, kHkeyLocalMachine, "SOFTWARE", kKeyWow64_64Key));
  const StartupData data = GatherStartupData(*reopened.registry, "", {});
  EXPECT_EQ(data.owner, "Max M\xFCller");
  EXPECT_EQ(data.organization, "Neue GmbH");
  EXPECT_EQ(data.productKey, test::kXpKey);
  EXPECT_EQ(ReadProductKey(*reopened.registry, kOfficeRegistration, "DigitalProductID", 0), kKeyReadFailureText);

  // An independent reader finds the same in the file.
  const KeyNode& software =
      *static_cast<LoadedRegistry&>(*reopened.registry).Root(kHkeyLocalMachine).FindChild("SOFTWARE");
  EXPECT_EQ(test::RunReglookup(hive), test::ReglookupListingOf(software));
}

TEST(HiveWrite, AHiveWithoutWriteBitsRefusesWritesAndStaysByteForByte) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = SaveXpHive(dir / "SOFTWARE");
  fs::permissions(hive, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string original = test::ReadFileBytes(hive);
  OpenedSource opened = Open(hive);
  EXPECT_FALSE(static_cast<LoadedRegistry&>(*opened.registry).Stores().front()->Writable());

  HKey key = 0;
  EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, kWindowsCurrentVersionKey, 0, kKeyWrite | kKeyWow64_64Key,
                                           &key),
            kErrorAccessDenied);
  EXPECT_FALSE(SetOwner(*opened.registry, "Someone Else"));
  EXPECT_EQ(test::ReadFileBytes(hive), original);
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"SOFTWARE"}));
}

// A failure while the new file is written: the folder gone, the disk full
// (a file size limit stands in for it).
TEST(HiveWrite, AFailedCommitLeavesTheFileWholeAndIsNotCarriedIntoTheNextOne) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path folder = dir / "disk";
  const fs::path moved = dir / "gone";
  const fs::path hive = SaveXpHive(folder / "SOFTWARE");
  rlimit unlimited{};
  getrlimit(RLIMIT_FSIZE, &unlimited);
  struct Failure {
    const char* name;
    std::function<void()> cause;
    std::function<void()> mend;
  } failures[] = {
      {"the folder gone", [&] { fs::rename(folder, moved); }, [&] { fs::rename(moved, folder); }},
      {"the disk full",
       [&] {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit small{static_cast<rlim_t>(fs::file_size(hive) / 2), unlimited.rlim_max};
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &unlimited);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    OpenedSource opened = Open(hive);
    ASSERT_TRUE(SetOwner(*opened.registry, "Before"));
    const std::string before = test::ReadFileBytes(hive);

    failure.cause();
    EXPECT_FALSE(SetOwner(*opened.registry, "Lost"));
    failure.mend();
    EXPECT_EQ(test::ReadFileBytes(hive), before);
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"SOFTWARE", "SOFTWARE.mirabex-original"}));
    EXPECT_EQ(ReadRegistryValue(*opened.registry, kCurrentVersion, "RegisteredOwner", {}), "Before");

    ASSERT_TRUE(
        WriteRegistryString(*opened.registry, kCurrentVersion, "RegisteredOrganization", "After", kKeyWow64_64Key, {}));
    OpenedSource reopened = Open(hive);
    EXPECT_EQ(ReadRegistryValue(*reopened.registry, kCurrentVersion, "RegisteredOwner", {}), "Before");
    EXPECT_EQ(ReadRegistryValue(*reopened.registry, kCurrentVersion, "RegisteredOrganization", {}), "After");
  }
}

// The keys are read from the file as it was opened, as they are used: a
// file that another program rewrote in place since then, its time put back,
// is not written over.
TEST(HiveWrite, AHiveRewrittenInPlaceSinceItWasOpenedIsNotWrittenOver) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = SaveXpHive(dir / "SOFTWARE");
  OpenedSource opened = Open(hive);
  const fs::file_time_type time = fs::last_write_time(hive);
  std::string rewritten = test::ReadFileBytes(hive);
  rewritten.back() = static_cast<char>(rewritten.back() ^ 0x5A);  // in the free space at the hive's end
  test::WriteFileBytes(hive, rewritten);
  fs::last_write_time(hive, time);

  EXPECT_FALSE(SetOwner(*opened.registry, "Lost"));
  EXPECT_NE(opened.registry->WriteFailure().find("changed on disk since it was read"), std::string::npos)
      << opened.registry->WriteFailure();
  EXPECT_EQ(test::ReadFileBytes(hive), rewritten);
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"SOFTWARE"}));
}

// A hive too big to be read whole when it opens is read on through the
// handle opened for writing once it has been written: what is read then is
// what a fresh open of the new file reads.
TEST(HiveWrite, KeysOfABigHiveFirstReadAfterAWriteReadAsTheWrittenFileHoldsThem) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture("hives/real/SYSTEM.xz", dir.Path());
  ASSERT_GT(fs::file_size(hive), 4u << 20);
  const std::string source = "HKEY_LOCAL_MACHINE\\SYSTEM=" + hive.string();
  OpenedSource opened = OpenRegistrySource({source});
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_TRUE(WriteRegistryString(*opened.registry, "HKEY_LOCAL_MACHINE\\SYSTEM\\Select", "Written", "yes", 0, {}))
      << opened.registry->WriteFailure();

  const std::vector<std::string> afterWrite = test::DumpRegistry(*opened.registry, kHkeyLocalMachine, "SYSTEM");
  OpenedSource reopened = OpenRegistrySource({source});
  ASSERT_TRUE(reopened.registry) << reopened.error;
  EXPECT_EQ(afterWrite, test::DumpRegistry(*reopened.registry, kHkeyLocalMachine, "SYSTEM"));
  EXPECT_EQ(ReadRegistryValue(*reopened.registry, "HKEY_LOCAL_MACHINE\\SYSTEM\\Select", "Written", {}), "yes");
}

TEST(HiveWrite, AKeyHoldingANameLibhivexCannotWriteIsNotWritten) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture("hives/special", dir.Path());
  const std::string original = test::ReadFileBytes(hive);
  OpenedSource opened = OpenRegistrySource({"HKEY_LOCAL_MACHINE\\SOFTWARE=" + hive.string()});
  ASSERT_TRUE(opened.registry) << opened.error;

  // Rewriting the key would cut "zero\0val" short at its NUL.
  HKey key = 0;
  ASSERT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, std::string_view("SOFTWARE\\zero\0key", 17), 0, kKeyWrite,
                                           &key),
            kErrorSuccess);
  const std::uint8_t data[] = {'x', 0};
  EXPECT_EQ(opened.registry->RegSetValueExA(key, "added", kRegSz, data, sizeof data), kErrorSuccess);
  EXPECT_NE(opened.registry->RegCloseKey(key), kErrorSuccess);
  EXPECT_EQ(test::ReadFileBytes(hive), original);
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"special"}));
  const KeyNode& software =
      *static_cast<LoadedRegistry&>(*opened.registry).Root(kHkeyLocalMachine).FindChild("SOFTWARE");
  EXPECT_EQ(software.FindChild(std::string("zero\0key", 8))->FindValue("added"), nullptr);
}

}  // namespace
}  // namespace mirabex::registry
