// The owner command: what the window's owner change does, from a script; and
// two writers of one source, each a process of its own, where neither may
// silently undo the other's change.

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "files/file_replace.h"
#include "registry/api/registry_path.h"
#include "registry/keys/current_version_keys.h"
#include "registry/source/registry_source.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/held_lock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_hives.h"

namespace mirabex::cli {
namespace {

namespace fs = std::filesystem;
using registry::kNtCurrentVersionPath;

constexpr std::string_view kRegFile =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
    "\"ProductName\"=\"Microsoft Windows XP\"\r\n"
    "\"RegisteredOwner\"=\"Ada\"\r\n"
    "\"RegisteredOrganization\"=\"Works\"\r\n";

struct SourceKind {
  const char* name;
  // Makes the source in the folder; returns what --source names and the file written.
  std::function<std::pair<fs::path, fs::path>(const fs::path& dir)> make;
};

const SourceKind kKinds[] = {
    {"RegFile",
     [](const fs::path& dir) {
       test::WriteFileBytes(dir / "machine.reg", std::string(kRegFile));
       return std::pair{dir / "machine.reg", dir / "machine.reg"};
     }},
    {"WinePrefix",
     [](const fs::path& dir) {
       test::CopyFixture("wine/system.reg.xz", dir);
       test::CopyFixture("wine/user.reg.xz", dir);
       return std::pair{dir, dir / "system.reg"};
     }},
    {"Hive",
     [](const fs::path& dir) {
       EXPECT_TRUE(test::HiveOf(test::XpSoftwareEntries()).Save(dir / "SOFTWARE"));
       return std::pair{dir / "SOFTWARE", dir / "SOFTWARE"};
     }},
};

void PrintTo(const SourceKind& kind, std::ostream* out) { *out << kind.name; }

// mirabex-cli run as a process of its own.
test::CliRun RunCliProcess(const std::vector<std::string>& arguments, const fs::path& dir) {
  return test::RunProgram(MIRABEX_CLI, arguments, dir);
}

class OwnerCommand : public testing::TestWithParam<SourceKind> {
 protected:
  void SetUp() override {
    // The Wine prefix and the hive are made from the shared fixtures.
    if (std::string(GetParam().name) != "RegFile") {
      MIRABEX_SKIP_WITHOUT_FIXTURES();
    }
    fs::create_directories(source_.Path() / "source");
    std::tie(source, file) = GetParam().make(source_.Path() / "source");
  }

  test::CliRun Owner(std::vector<std::string> options) {
    options.insert(options.begin(), {"owner", "--source", source.string()});
    return test::RunMirabexCli(options);
  }

  test::TempDir source_;
  test::TempDir outputs_;
  fs::path source;
  fs::path file;
};

TEST_P(OwnerCommand, PrintsTheOwnerAndChangesWhatIsGivenAsTheWindowDoes) {
  const test::CliRun changed = Owner({"--set-owner", "Zoë Nouvelle"});
  ASSERT_EQ(changed.status, kExitSuccess) << changed.err;
  const test::CliRun shown = Owner({});
  EXPECT_EQ(shown.status, kExitSuccess) << shown.err;
  EXPECT_EQ(shown.out, changed.out);
  EXPECT_NE(shown.out.find("Owner:        Zoë Nouvelle\n"), std::string::npos) << shown.out;
  EXPECT_TRUE(fs::exists(files::OriginalCopyPath(file)));
}

// The window between one writer's check and its rename, held open: the
// other writer refuses at once, with the reason, and changes nothing.
TEST_P(OwnerCommand, AWriterFindingTheSourceLockedRefusesWithTheReason) {
  const std::string before = test::ReadFileBytes(file);
  const test::LockHeldElsewhere lock(file);
  ASSERT_TRUE(lock.Held());

  const test::CliRun run =
      RunCliProcess({"owner", "--source", source.string(), "--set-owner", "Lost"}, outputs_.Path());
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_NE(run.err.find("another program is writing it"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(test::ReadFileBytes(file), before);
}

// One writer loads, another process writes and puts the file's time back;
// the first writer's change is refused with status 29 and the reason, and
// the other's stays.
TEST_P(OwnerCommand, AWriterWhoseSourceMovedOnRefusesAndTheOtherChangeStays) {
  registry::OpenedSource first = registry::OpenRegistrySource({source.string()});
  ASSERT_TRUE(first.registry) << first.error;
  const fs::file_time_type time = fs::last_write_time(file);
  const test::CliRun other =
      RunCliProcess({"owner", "--source", source.string(), "--set-organization", "Other"}, outputs_.Path());
  ASSERT_EQ(other.status, kExitSuccess) << other.err;
  fs::last_write_time(file, time);

  registry::HKey key = 0;
  ASSERT_EQ(
      first.registry->RegOpenKeyExA(registry::kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                                    registry::kKeyWrite | registry::kKeyWow64_64Key, &key),
      registry::kErrorSuccess);
  const std::uint8_t owner[] = {'L', 'o', 's', 't', 0};
  EXPECT_EQ(first.registry->RegSetValueExA(key, "RegisteredOwner", registry::kRegSz, owner, sizeof owner),
            registry::kErrorSuccess);
  EXPECT_EQ(first.registry->RegCloseKey(key), registry::kErrorWriteFault);
  EXPECT_NE(first.registry->WriteFailure().find("changed on disk since it was read"), std::string::npos)
      << first.registry->WriteFailure();

  const test::CliRun shown = Owner({});
  EXPECT_NE(shown.out.find("Organization: Other\n"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find("Lost"), std::string::npos) << shown.out;
}

INSTANTIATE_TEST_SUITE_P(Sources, OwnerCommand, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<SourceKind>& kind) { return kind.param.name; });

TEST(OwnerCommandFailure, AReadOnlySourceOrAMissingKeyIsOneLineAndExitOne) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "empty.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n");
  const test::CliRun run = test::RunMirabexCli({"owner", "--source", (dir / "empty.reg").string(), "--set-owner", "X"});
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_EQ(run.err,
            "mirabex-cli owner: the registered owner and organization were not changed (the key cannot be written)\n");
}

// 255 bytes would read back as the failure text, and the next change of the
// other field would find the owner unreadable.
TEST(OwnerCommandFailure, ATextTooLongToReadBackIsRefusedAndNothingChanges) {
  test::TempDir dir;
  const std::string before = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
                             "\"RegisteredOwner\"=\"old\"\r\n\r\n";
  test::WriteFileBytes(dir / "nt.reg", before);
  const test::CliRun run = test::RunMirabexCli(
      {"owner", "--source", (dir / "nt.reg").string(), "--set-owner", std::string(255, 'x')});
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_EQ(run.err,
            "mirabex-cli owner: the new owner is longer than 254 bytes in the code page, which could not be read "
            "back; nothing was changed\n");
  EXPECT_EQ(test::ReadFileBytes(dir / "nt.reg"), before);
  EXPECT_EQ(test::RunMirabexCli({"owner", "--source", (dir / "nt.reg").string(), "--set-owner",
                                 std::string(254, 'x')})
                .status,
            kExitSuccess);
}

}  // namespace
}  // namespace mirabex::cli
