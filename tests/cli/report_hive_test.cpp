// The report of an offline Windows installation, as a user runs it on the
// disk of a machine that no longer starts.

#include <gtest/gtest.h>

#include "tests/cli/cli_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_hives.h"

namespace mirabex::cli {
namespace {

namespace fs = std::filesystem;

test::CliRun Report(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "report");
  return test::RunMirabexCli(std::move(arguments));
}

TEST(ReportOfHives, ShowsTheValuesOfAnOfflineInstallationWithItsComputerName) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path config = dir / "Windows" / "System32" / "config";
  fs::create_directories(config);
  ASSERT_TRUE(test::HiveOf(test::XpSoftwareEntries()).Save(config / "SOFTWARE"));
  ASSERT_TRUE(test::HiveOf(test::SystemEntries()).Save(config / "SYSTEM"));

  const test::CliRun run = Report({"--source", dir.Path().string()});
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_EQ(run.err, "");
  for (const std::string line :
       {"  Windows Version:         Microsoft Windows XP\n",
        "  Product Key:             M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4\n", "  Owner:                   Zoë Offline\n",
        "  Computer Name            OFFLINE-PC\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin\n" << run.out;
  }
}

TEST(ReportOfHives, FailsOnADamagedHiveNamingTheDamage) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path damaged = test::CopyFixture("hives/real/corrupted_system_hive.xz", dir.Path());
  const test::CliRun refused = Report({"--source", "HKEY_LOCAL_MACHINE\\SYSTEM=" + damaged.string()});
  EXPECT_EQ(refused.status, kExitFailure);
  EXPECT_EQ(refused.err,
            "mirabex-cli: " + damaged.string() + ": not a readable hive: a page of it is damaged at offset 0x1a000\n");

  const fs::path cut = dir / "SOFTWARE";
  test::WriteFileBytes(cut, test::ReadFileBytes(damaged).substr(0, 5000));
  const test::CliRun failed = Report({"--source", cut.string()});
  EXPECT_EQ(failed.status, kExitFailure);
  EXPECT_EQ(failed.err,
            "mirabex-cli: " + cut.string() + ": not a readable hive: it is too short to be a hive: 5000 bytes\n");
  EXPECT_EQ(failed.out, "");
}

}  // namespace
}  // namespace mirabex::cli
