// The report of a Wine prefix in which Wine's own reg.exe registered Office
// in both views of its 64-bit registry: every product, with its view, name
// and key, Office 2010's longer record included.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/hex_text.h"
#include "core/product_key_decoder.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine_runner.h"

namespace mirabex {
namespace {

constexpr std::string_view kKey2003 = "BCDFG-HJKMP-QRTVW-XY234-6789B";
constexpr std::string_view kKey2010 = "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4";
constexpr std::string_view kRegistration2003 =
    "Software\\Microsoft\\Office\\11.0\\Registration\\{90110409-6000-11D3-8CFE-0150048383C9}";
constexpr std::string_view kRegistration2010 =
    "Software\\Microsoft\\Office\\14.0\\Registration\\{90140000-0011-0000-1000-0000000FF1CE}";

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) hex += text::LowerHex(byte, 2);
  return hex;
}

std::string RegAdd(std::string_view key, std::string_view value, std::string_view type, const std::string& data,
                   std::string_view view) {
  return "wine reg add 'HKLM\\" + std::string(key) + "' /v " + std::string(value) + " /t " + std::string(type) +
         " /d '" + data + "' /reg:" + std::string(view) + " /f >/dev/null";
}

TEST(ReportOfWinePrefix, ListsTheOfficeProductsWinesRegExeRegisteredInBothViews) {
  if (const std::string missing = test::MissingWine(); !missing.empty()) GTEST_SKIP() << missing;
  test::TempDir dir;
  const auto prefix = dir / "prefix";
  test::RunWine(prefix, "wineboot -i");
  ASSERT_TRUE(std::filesystem::exists(prefix / "system.reg")) << "wineboot -i made no prefix in " << prefix;
  const std::string commands =
      RegAdd(kRegistration2003, "DigitalProductID", "REG_BINARY", Hex(test::MakeDigitalProductId(kKey2003)), "32") +
      " && " + RegAdd(kRegistration2003, "ProductName", "REG_SZ", "Microsoft Office Professional Edition 2003", "32") +
      " && " +
      RegAdd(kRegistration2010, "DigitalProductID", "REG_BINARY", Hex(test::MakeVersion4Record(kKey2010)), "64") +
      " && " + RegAdd(kRegistration2010, "ConvertToEdition", "REG_SZ", "Microsoft Office Professional Plus 2010", "64");
  test::RunWine(prefix, commands);

  const test::CliRun run = test::RunMirabexCli({"report", "--json", "--source", prefix.string()});
  test::RemoveWineServerFolder(prefix);
  ASSERT_EQ(run.status, cli::kExitSuccess) << run.err;
  const nlohmann::json products = nlohmann::json::parse(run.out)["officeProducts"];
  const nlohmann::json expected = {
      {{"registrationPath", "HKEY_LOCAL_MACHINE\\" + std::string(kRegistration2003)},
       {"view", "32-bit"},
       {"Product Name", "Microsoft Office Professional Edition 2003"},
       {"Product Key", kKey2003}},
      {{"registrationPath", "HKEY_LOCAL_MACHINE\\" + std::string(kRegistration2010)},
       {"view", "64-bit"},
       {"Product Name", "Microsoft Office Professional Plus 2010"},
       {"Product Key", kKey2010}},
  };
  EXPECT_EQ(products, expected) << run.out;
}

}  // namespace
}  // namespace mirabex
