// Where the firmware's key table comes from: a dump in a file, or the kernel's
// copy of the running machine's, which may be missing or readable by root only.

#include "firmware/firmware_table.h"

#include <gtest/gtest.h>

#include "firmware/firmware_key.h"
#include "tests/support/msdm_table.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unreadable_file.h"

namespace mirabex {
namespace {

using firmware::FirmwareTable;

TEST(FirmwareTableFile, ReadsADumpWhole) {
  test::TempDir dir;
  const std::vector<std::uint8_t> bytes = test::MsdmTable{}.Bytes();
  test::WriteFileBytes(dir / "msdm.bin", test::AsFileContent(bytes));
  for (const auto read : {firmware::ReadFirmwareTableFile, firmware::ReadSysfsMsdmTable}) {
    const FirmwareTable table = read((dir / "msdm.bin").string());
    ASSERT_TRUE(table.ok) << table.error;
    EXPECT_EQ(table.bytes, bytes);
  }
}

TEST(FirmwareTableFile, RefusesWhatIsNoTableFileNamingIt) {
  test::TempDir dir;
  const std::string missing = (dir / "missing").string();
  const std::string folder = dir.Path().string();
  const std::string huge = (dir / "huge.bin").string();
  test::WriteFileBytes(huge, std::string(firmware::kMaxFirmwareTableBytes + 1, 'M'));
  for (const std::string& path : {missing, folder, huge}) {
    const FirmwareTable table = firmware::ReadFirmwareTableFile(path);
    EXPECT_FALSE(table.ok) << path;
    EXPECT_TRUE(table.bytes.empty()) << path;
    EXPECT_EQ(table.error.rfind(path + ": ", 0), 0u) << table.error;
  }
  EXPECT_NE(firmware::ReadFirmwareTableFile(huge).error.find("too large"), std::string::npos);
}

TEST(FirmwareTableFile, AMachineWithoutTheTableSaysSo) {
  test::TempDir dir;
  const std::string missing = (dir / "MSDM").string();
  EXPECT_EQ(firmware::ReadSysfsMsdmTable(missing).error,
            "this machine's firmware has no MSDM table (there is no " + missing + ")");
}

TEST(FirmwareTableFile, AnUnreadableTableSaysThatSudoHelps) {
  test::TempDir dir;
  const auto file = dir / "MSDM";
  test::WriteFileBytes(file, test::AsFileContent(test::MsdmTable{}.Bytes()));
  test::UnreadableFile unreadable(file);
  if (!unreadable.Holds()) GTEST_SKIP() << "this user can read any file";
  const FirmwareTable table = firmware::ReadSysfsMsdmTable(file.string());
  EXPECT_FALSE(table.ok);
  EXPECT_EQ(table.error.rfind(file.string() + ": cannot be read", 0), 0u) << table.error;
  EXPECT_TRUE(table.error.ends_with("; it is readable by root only: run the command with sudo")) << table.error;
  EXPECT_FALSE(firmware::ReadFirmwareTableFile(file.string()).error.ends_with("sudo"));
}

TEST(FirmwareKey, NamesTheTableWhoseKeyCannotBeRead) {
  test::TempDir dir;
  std::vector<std::uint8_t> bytes = test::MsdmTable{}.Bytes();
  test::WriteFileBytes(dir / "good.bin", test::AsFileContent(bytes));
  bytes[test::kMsdmChecksumOffset] ^= 1;
  test::WriteFileBytes(dir / "bad.bin", test::AsFileContent(bytes));

  const FirmwareKey good = firmware::ReadFirmwareKey((dir / "good.bin").string());
  ASSERT_TRUE(good.ok) << good.error;
  EXPECT_EQ(good.key, test::kFirmwareTestKey);
  EXPECT_EQ(good.oemId, "DELL");

  const FirmwareKey bad = firmware::ReadFirmwareKey((dir / "bad.bin").string());
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error.rfind((dir / "bad.bin").string() + ": bad checksum", 0), 0u) << bad.error;
  EXPECT_EQ(firmware::ReadFirmwareKey((dir / "none.bin").string()).error,
            (dir / "none.bin").string() + ": no such file or folder");
}

}  // namespace
}  // namespace mirabex
