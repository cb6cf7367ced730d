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

TEST(FirmwareTableFile, RefusesWhatIsNoTableFileAndSaysWhy) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "huge.bin", std::string(firmware::kMaxFirmwareTableBytes + 1, 'M'));
  struct Case {
    std::string path;
    std::string dumpError;   // as a file the user names
    std::string sysfsError;  // as the kernel's copy of the machine's table
  } cases[] = {
      {(dir / "missing").string(), (dir / "missing").string() + ": no such file",
       "this machine's firmware has no MSDM table (there is no " + (dir / "missing").string() + ")"},
      {dir.Path().string(), dir.Path().string() + ": not a file", dir.Path().string() + ": not a file"},
      {(dir / "huge.bin").string(), (dir / "huge.bin").string() + ": larger than 65536 bytes, which no MSDM table is",
       (dir / "huge.bin").string() + ": larger than 65536 bytes, which no MSDM table is"},
  };
  for (const Case& c : cases) {
    const FirmwareTable dump = firmware::ReadFirmwareTableFile(c.path);
    EXPECT_FALSE(dump.ok);
    EXPECT_TRUE(dump.bytes.empty());
    EXPECT_EQ(dump.error, c.dumpError);
    EXPECT_EQ(firmware::ReadSysfsMsdmTable(c.path).error, c.sysfsError);
  }
}

TEST(FirmwareTableFile, AnUnreadableTableSaysThatSudoHelps) {
  test::TempDir dir;
  const auto file = dir / "MSDM";
  test::WriteFileBytes(file, test::AsFileContent(test::MsdmTable{}.Bytes()));
  test::UnreadableFile unreadable(file);
  if (!unreadable.Holds()) GTEST_SKIP() << "this user can read any file";
  EXPECT_EQ(firmware::ReadSysfsMsdmTable(file.string()).error,
            file.string() + " is readable by root only: run the command with sudo");
  EXPECT_EQ(firmware::ReadFirmwareTableFile(file.string()).error, file.string() + ": cannot be read");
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
            (dir / "none.bin").string() + ": no such file");
}

}  // namespace
}  // namespace mirabex
