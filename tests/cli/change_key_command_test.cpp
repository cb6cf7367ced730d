#include <gtest/gtest.h>

#include "presenters/keychange/key_installation.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/temp_dir.h"

namespace mirabex::test {
namespace {

const std::string kFailure = std::string(presenters::kKeyNotChangedMessage) + "\n";
const std::string kEnterKey = std::string(presenters::kEnterKeyMessage) + "\n";

// Here there is no management service: a well-formed key reaches the
// installation and fails there, once.
TEST(ChangeKeyCommand, AWellFormedKeyFailsOnceWhereThereIsNoManagementService) {
  for (const std::string key :
       {"abcde-FGHIJ-klmno-PQRST-uvwxy", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFG-FGHIJ-KL MN-PQRST-UVWXY"}) {
    const CliRun run = RunMirabexCli({"change-key", key});
    EXPECT_EQ(run.status, cli::kExitFailure) << key;
    EXPECT_EQ(run.err, kFailure) << key;
    EXPECT_EQ(run.out, "") << key;
  }
}

TEST(ChangeKeyCommand, AKeyThatIsNotFiveGroupsOfFiveGetsTheWindowsMessage) {
  for (const std::string key : {"ABCDE-FGHIJ-KLMNO-PQRST", "ABCDE-FGHIJ-KLMN-PQRST-UVWXY", "ABCDEFGHIJKLMNOPQRSTUVWX",
                                "ABCDE--KLMNO-PQRST-UVWXY", ""}) {
    const CliRun run = RunMirabexCli({"change-key", key});
    EXPECT_EQ(run.status, cli::kExitFailure) << key;
    EXPECT_EQ(run.err, kEnterKey) << key;
  }
}

TEST(ChangeKeyCommand, ReadsTheKeyFromAFileWithoutItsLineBreak) {
  TempDir dir;
  WriteFileBytes(dir / "key.txt", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY\r\n");
  EXPECT_EQ(RunMirabexCli({"change-key", "--key-file", (dir / "key.txt").string()}).err, kFailure);
  const CliRun missing = RunMirabexCli({"change-key", "--key-file", (dir / "none.txt").string()});
  EXPECT_EQ(missing.status, cli::kExitFailure);
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
}

TEST(ChangeKeyCommand, WantsExactlyOneKey) {
  EXPECT_EQ(RunMirabexCli({"change-key"}).status, cli::kExitUsage);
  EXPECT_EQ(RunMirabexCli({"change-key", "ABCDEFGHIJKLMNOPQRSTUVWXY", "--key-file", "k.txt"}).status, cli::kExitUsage);
}

}  // namespace
}  // namespace mirabex::test
