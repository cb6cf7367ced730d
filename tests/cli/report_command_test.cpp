// mirabex-cli report: what the main window would show, for the bundled
// sample, for a Wine prefix, and a clear one-line error for a bad source.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/cli_test_support.h"
#include "tests/support/temp_dir.h"

namespace mirabex {
namespace {

using test::CliRun;
using test::RunMirabexCli;

TEST(ReportCommandTest, PrintsTheSamplesValuesWithoutASource) {
  const CliRun run = RunMirabexCli({"report"});
  EXPECT_EQ(run.status, cli::kExitSuccess) << run.err;
  for (const char* line :
       {"Source: demo", "  Windows Version:         Microsoft Windows XP",
        "  Product Key:             M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4", "  Service Pack:            Service Pack 3",
        "  Owner:                   Ada Sample", "  Organization:            Sample Workshop Ltd.",
        "  Product ID:              55274-640-1011873-23081", "  Computer Name            SAMPLE-XP"}) {
    EXPECT_NE(run.out.find(std::string(line) + "\n"), std::string::npos) << line << "\nin:\n" << run.out;
  }
}

TEST(ReportCommandTest, PrintsTheSampleAsJson) {
  const CliRun run = RunMirabexCli({"report", "--json"});
  ASSERT_EQ(run.status, cli::kExitSuccess) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["source"], "demo");
  EXPECT_EQ(json["windowsPanel"]["Windows Version:"], "Microsoft Windows XP");
  EXPECT_EQ(json["windowsPanel"]["Product Key:"], "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4");
  EXPECT_EQ(json["windowsPanel"]["Owner:"], "Ada Sample");
  EXPECT_EQ(json["windowsPanel"]["Product ID:"], "55274-640-1011873-23081");
}

TEST(ReportCommandTest, ListsEveryOfficeProductWithItsPathViewNameAndKey) {
  const CliRun text = RunMirabexCli({"report"});
  ASSERT_EQ(text.status, cli::kExitSuccess) << text.err;
  EXPECT_NE(text.out.find("\nOffice products\n"
                          "  HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\11.0\\Registration\\"
                          "{90110409-6000-11D3-8CFE-0150048383C9} (32-bit view)\n"
                          "    Product Name           Microsoft Office Professional Edition 2003\n"
                          "    Product Key            CQ9XW-BT4KJ-7PVRG-HM3D8-F6Y2K\n"
                          "  HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\12.0\\Registration\\"
                          "{91120000-0011-0000-0000-0000000FF1CE} (32-bit view)\n"
                          "    Product Name           Microsoft Office Professional Plus 2007\n"
                          "    Product Key            KB6VW-TRJ9C-P3GX8-D7HMQ-2Y4FW\n"),
            std::string::npos)
      << text.out;

  const CliRun json = RunMirabexCli({"report", "--json"});
  ASSERT_EQ(json.status, cli::kExitSuccess) << json.err;
  const nlohmann::json products = nlohmann::json::parse(json.out)["officeProducts"];
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[1], (nlohmann::json{{"registrationPath",
                                          "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\12.0\\Registration\\"
                                          "{91120000-0011-0000-0000-0000000FF1CE}"},
                                         {"view", "32-bit"},
                                         {"Product Name", "Microsoft Office Professional Plus 2007"},
                                         {"Product Key", "KB6VW-TRJ9C-P3GX8-D7HMQ-2Y4FW"}}));
}

TEST(ReportCommandTest, LeavesTheOfficeProductsOutWhenAsked) {
  const CliRun text = RunMirabexCli({"report", "--no-office"});
  ASSERT_EQ(text.status, cli::kExitSuccess) << text.err;
  EXPECT_NE(text.out.find("  Product Key:             M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4\n"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Office products"), std::string::npos) << text.out;

  const CliRun json = RunMirabexCli({"report", "--json", "--no-office"});
  ASSERT_EQ(json.status, cli::kExitSuccess) << json.err;
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["windowsPanel"]["Product Key:"], "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4");
  EXPECT_FALSE(parsed.contains("officeProducts"));
}

TEST(ReportCommandTest, ShowsWinesValuesForAPrefix) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir prefix;
  for (const char* file : {"wine/system.reg.xz", "wine/user.reg.xz"}) test::CopyFixture(file, prefix.Path());
  const CliRun run = RunMirabexCli({"report", "--json", "--source", prefix.Path().string()});
  ASSERT_EQ(run.status, cli::kExitSuccess) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["windowsPanel"]["Windows Version:"], "Microsoft Windows 7");
  EXPECT_EQ(json["windowsPanel"]["Service Pack:"], "Service Pack 1");
  EXPECT_EQ(json["windowsPanel"]["Product ID:"], "12345-oem-0000001-54321");
}

TEST(ReportCommandTest, ASourcePathThatIsNotUtf8StillGivesJson) {
  test::TempDir dir;
  const std::string file = (dir / "caf").string() + "\xE9.reg";  // a Latin-1 file name
  test::WriteFileBytes(file,
                       "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
                       "\"RegisteredOwner\"=\"Zo\xEB\"\r\n");
  const CliRun run = RunMirabexCli({"report", "--json", "--source", file});
  ASSERT_EQ(run.status, cli::kExitSuccess) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["source"], (dir / "caf").string() + "\uFFFD.reg");
  EXPECT_EQ(json["windowsPanel"]["Owner:"], "Zo\u00EB");
}

TEST(ReportCommandTest, ABadSourceIsOneLineNamingTheFile) {
  test::TempDir dir;
  const auto file = dir / "broken.reg";
  test::WriteFileBytes(file, "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=hex:zz\r\n");
  const CliRun run = RunMirabexCli({"report", "--source", file.string()});
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "mirabex-cli: " + file.string() + ": line 3: bad hex byte 'zz'\n");
}

}  // namespace
}  // namespace mirabex
