// mirabex-cli firmware-key, and the firmware's key in the report, on crafted
// MSDM tables dumped into files.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/cli_test_support.h"
#include "tests/support/msdm_table.h"
#include "tests/support/temp_dir.h"

namespace mirabex {
namespace {

using test::CliRun;
using test::RunMirabexCli;

class FirmwareKeyCommand : public ::testing::Test {
 protected:
  FirmwareKeyCommand() {
    std::vector<std::uint8_t> bytes = test::MsdmTable{}.Bytes();
    test::WriteFileBytes(good_, test::AsFileContent(bytes));
    test::PutLittleEndian32(bytes, test::kMsdmDataTypeOffset, 2);
    test::FixChecksum(bytes);
    test::WriteFileBytes(bad_, test::AsFileContent(bytes));
  }

  test::TempDir dir_;
  const std::string good_ = (dir_ / "msdm.bin").string();
  const std::string bad_ = (dir_ / "other.bin").string();
};

TEST_F(FirmwareKeyCommand, PrintsTheKeyAndTheOemNames) {
  const CliRun text = RunMirabexCli({"firmware-key", "--firmware-table", good_});
  EXPECT_EQ(text.status, cli::kExitSuccess) << text.err;
  EXPECT_EQ(text.out,
            "  Product Key:             NBCDF-GHJKM-PQRTV-WXY23-4N789\n"
            "  OEM ID:                  DELL\n"
            "  OEM Table ID:            CBX3\n");
  EXPECT_EQ(text.err, "");

  const CliRun json = RunMirabexCli({"firmware-key", "--json", "--firmware-table", good_});
  ASSERT_EQ(json.status, cli::kExitSuccess) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out),
            nlohmann::json({{"productKey", test::kFirmwareTestKey}, {"oemId", "DELL"}, {"oemTableId", "CBX3"}}));
}

TEST_F(FirmwareKeyCommand, ATableWithoutAKeyIsOneLineAndExitOne) {
  for (const std::string& table : {bad_, (dir_ / "missing.bin").string()}) {
    for (const std::vector<std::string>& format : {std::vector<std::string>{}, {"--json"}}) {
      std::vector<std::string> arguments = {"firmware-key", "--firmware-table", table};
      arguments.insert(arguments.end(), format.begin(), format.end());
      const CliRun run = RunMirabexCli(arguments);
      EXPECT_EQ(run.status, cli::kExitFailure);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind("mirabex-cli firmware-key: " + table + ": ", 0), 0u) << run.err;
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
  }
  EXPECT_EQ(RunMirabexCli({"firmware-key", "--firmware-table", bad_}).err,
            "mirabex-cli firmware-key: " + bad_ + ": unknown data type 2\n");
}

TEST_F(FirmwareKeyCommand, ATableOptionWithoutAFileIsBadUsage) {
  const CliRun run = RunMirabexCli({"firmware-key", "--firmware-table"});
  EXPECT_EQ(run.status, cli::kExitUsage);
  EXPECT_EQ(run.out, "");
}

TEST_F(FirmwareKeyCommand, TheReportShowsTheKeyOfANamedTableOrWhyThereIsNone) {
  const CliRun text = RunMirabexCli({"report", "--firmware-table", good_});
  ASSERT_EQ(text.status, cli::kExitSuccess) << text.err;
  EXPECT_NE(text.out.find("\nFirmware\n"
                          "  Product Key:             NBCDF-GHJKM-PQRTV-WXY23-4N789\n"
                          "  OEM ID:                  DELL\n"
                          "  OEM Table ID:            CBX3\n"),
            std::string::npos)
      << text.out;

  const CliRun json = RunMirabexCli({"report", "--json", "--firmware-table", bad_});
  ASSERT_EQ(json.status, cli::kExitSuccess) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out)["firmwareKey"],
            nlohmann::json({{"error", bad_ + ": unknown data type 2"}}));

  const std::string missingTable = (dir_ / "missing.bin").string();
  const CliRun missing = RunMirabexCli({"report", "--firmware-table", missingTable});
  EXPECT_EQ(missing.status, cli::kExitSuccess) << missing.err;
  const std::string reason = "  Product Key:             none: " + missingTable + ": no such file or folder\n";
  EXPECT_NE(missing.out.find(reason), std::string::npos) << missing.out;
}

TEST_F(FirmwareKeyCommand, TheReportOfARegistryFileLeavesTheFirmwareOut) {
  const CliRun text = RunMirabexCli({"report"});
  ASSERT_EQ(text.status, cli::kExitSuccess) << text.err;
  EXPECT_EQ(text.out.find("Firmware"), std::string::npos) << text.out;
  const CliRun json = RunMirabexCli({"report", "--json"});
  EXPECT_FALSE(nlohmann::json::parse(json.out).contains("firmwareKey"));
}

}  // namespace
}  // namespace mirabex
