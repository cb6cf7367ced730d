// Disk images as sources: the Windows inside every container, partition
// table and file system, picked among several, and refused with the reason
// where an image is damaged, holds no Windows, or is to be written.

#include <cstdlib>
#include <gtest/gtest.h>

#include "presenters/main/startup_data.h"
#include "registry/source/registry_source.h"
#include "registry/tree/loaded_registry.h"
#include "tests/support/disk_images.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/reglookup_view.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_hives.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;
using presenters::GatherStartupData;

// The image of `volumes`, or the test skipped when a tool that builds it is missing.
#define BUILD_OR_SKIP(built, out, table, container, ...)                                   \
  const test::BuiltImage built = test::BuildDiskImage(out, table, container, __VA_ARGS__); \
  if (!built.missing.empty()) GTEST_SKIP() << built.missing;                               \
  ASSERT_TRUE(built.error.empty()) << built.error

class DiskImageSource : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string missing = test::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
    windows_ = "ntfs:" + test::OfflineXpFolder(dir_ / "xp").string();
    fs::create_directories(dir_ / "data");
    test::WriteFileBytes(dir_ / "data" / "readme.txt", "no Windows here");
    data_ = "ntfs:" + (dir_ / "data").string();
  }

  static void ExpectTheXpWindows(const OpenedSource& opened, const std::string& partition) {
    ASSERT_TRUE(opened.registry) << opened.error;
    EXPECT_EQ(GatherStartupData(*opened.registry, "", {}).productKey, test::kXpKey);
    EXPECT_EQ(ComputerNameOf(opened), test::kOfflineComputerName);
    ASSERT_EQ(opened.images.size(), 1u);
    EXPECT_EQ(opened.images[0].partition, partition);
    EXPECT_EQ(opened.images[0].hives,
              (std::vector<std::string>{"/Windows/System32/config/SOFTWARE", "/Windows/System32/config/SYSTEM"}));
  }

  // The SOFTWARE hive, read from `hive`, refuses to be opened for writing with the reason.
  static void ExpectWritesRefused(const OpenedSource& opened, const std::string& hive) {
    HKey key = 0;
    EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                                             kKeyWrite | kKeyWow64_64Key, &key),
              kErrorAccessDenied);
    EXPECT_EQ(opened.registry->WriteFailure(), hive + ": an image is evidence; nothing is ever written into it");
  }

  test::TempDir dir_;
  std::string windows_;
  std::string data_;
};

TEST_F(DiskImageSource, ShowsTheWindowsInsideEveryContainerAndTable) {
  // Each table once as a raw disk, which every container then holds.
  BUILD_OR_SKIP(gpt, dir_ / "gpt.img", "gpt", "raw", {windows_});
  BUILD_OR_SKIP(mbr, dir_ / "mbr.img", "mbr", "raw", {windows_});
  BUILD_OR_SKIP(bare, dir_ / "bare.img", "bare", "raw", {windows_});
  BUILD_OR_SKIP(fat, dir_ / "fat.img", "mbr", "raw", {"fat:" + (dir_ / "xp").string()});
  BUILD_OR_SKIP(exfat, dir_ / "exfat.img", "gpt", "raw", {"exfat:" + (dir_ / "xp").string()});
  struct Case {
    fs::path disk;
    std::string container;
  };
  const std::vector<Case> cases = {
      {gpt.file, "raw"},
      {gpt.file, "split"},
      {gpt.file, "e01"},
      {gpt.file, "vmdk"},
      {gpt.file, "vmdk,subformat=streamOptimized"},
      {gpt.file, "vmdk,subformat=monolithicFlat"},
      {gpt.file, "vmdk,subformat=twoGbMaxExtentSparse"},
      {gpt.file, "vpc"},
      {gpt.file, "vpc,subformat=fixed"},
      {gpt.file, "vhdx"},
      {gpt.file, "qcow2"},
      {gpt.file, "qcow2-compressed"},
      {gpt.file, "vdi"},
      {gpt.file, "vdi,static=on"},
      {mbr.file, "raw"},
      {mbr.file, "vhdx"},
      {bare.file, "raw"},
      {bare.file, "vmdk"},
      {fat.file, "raw"},
      {exfat.file, "raw"},
      {exfat.file, "vhdx"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disk.filename().string() + " in " + c.container);
    BUILD_OR_SKIP(built, dir_ / ("disk" + std::to_string(++number)), "disk:" + c.disk.string(), c.container, {});
    ExpectTheXpWindows(OpenRegistrySource({built.file.string()}), c.disk == bare.file ? "" : "1");
  }
}

TEST_F(DiskImageSource, PicksOneOfSeveralWindowsPartitionsByNumberOrName) {
  BUILD_OR_SKIP(built, dir_ / "two.vhdx", "gpt", "vhdx", {windows_, data_, windows_});
  const std::string image = built.file.string();

  const OpenedSource both = OpenRegistrySource({image});
  EXPECT_FALSE(both.registry);
  EXPECT_EQ(both.error, image + ": several partitions hold a Windows installation: 1 (Part1), 3 (Part3); pick one as " +
                            image + "@N");
  ExpectTheXpWindows(OpenRegistrySource({image + "@3"}), "3");
  ExpectTheXpWindows(OpenRegistrySource({image + "@part1"}), "1");
  for (const std::string partition : {"2", "9", "Part2"}) {
    const OpenedSource none = OpenRegistrySource({image + "@" + partition});
    EXPECT_EQ(none.error, image + ": no partition " + partition + " holding Windows\\System32\\config");
  }
}

// However an image is damaged, it is refused with the reason, never half read.
TEST_F(DiskImageSource, RefusesAnImageWithoutAReadableWindows) {
  BUILD_OR_SKIP(data, dir_ / "data.img", "gpt", "raw", {data_});
  BUILD_OR_SKIP(whole, dir_ / "whole.img", "mbr", "raw", {windows_});
  const std::string bytes = test::ReadFileBytes(whole.file);
  const fs::path cut = dir_ / "cut.img";  // the table points past its end
  test::WriteFileBytes(cut, bytes.substr(0, 2 << 20));
  const fs::path wiped = dir_ / "wiped.img";  // its volume's boot sector gone
  std::string wipedBytes = bytes;
  std::fill_n(wipedBytes.begin() + (1 << 20), 512, '\xff');
  test::WriteFileBytes(wiped, wipedBytes);
  const fs::path tableOnly = dir_ / "table-only.img";
  test::WriteFileBytes(tableOnly, bytes.substr(0, 512));
  BUILD_OR_SKIP(vdi, dir_ / "whole.vdi", "disk:" + whole.file.string(), "vdi", {});
  const fs::path cutVdi = dir_ / "cut.vdi";  // its map names blocks beyond its end
  test::WriteFileBytes(cutVdi, test::ReadFileBytes(vdi.file).substr(0, 300000));

  for (const fs::path& image : {data.file, cut, wiped, tableOnly, cutVdi}) {
    SCOPED_TRACE(image);
    const OpenedSource opened = OpenRegistrySource({image.string()});
    EXPECT_FALSE(opened.registry);
    EXPECT_EQ(opened.error,
              image.string() + ": no volume of the image holds a Windows installation (Windows\\System32\\config)");
  }
}

TEST_F(DiskImageSource, RefusesEveryWriteWithTheReason) {
  BUILD_OR_SKIP(built, dir_ / "disk.vmdk", "gpt", "vmdk", {windows_});
  const std::string before = test::ReadFileBytes(built.file);
  OpenedSource opened = OpenRegistrySource({built.file.string()});
  ASSERT_TRUE(opened.registry) << opened.error;
  ExpectWritesRefused(opened, built.file.string() + "@1:/Windows/System32/config/SOFTWARE");
  EXPECT_EQ(test::ReadFileBytes(built.file), before);
}

// A bare hive file anywhere in a volume, mounted explicitly as
// ROOT\PATH=IMAGE@N:/PATH, is read through the image as its Windows is.
TEST_F(DiskImageSource, MountsAHiveFileInsideAnImageExplicitly) {
  const fs::path hives = dir_ / "hives" / "Saved";
  fs::create_directories(hives);
  fs::copy_file(dir_ / "xp" / "Windows" / "System32" / "config" / "SOFTWARE", hives / "soft.hiv");
  fs::copy_file(dir_ / "xp" / "Windows" / "System32" / "config" / "SYSTEM", hives / "sys.hiv");
  BUILD_OR_SKIP(built, dir_ / "two.img", "gpt", "raw", {data_, "ntfs:" + (dir_ / "hives").string()});
  BUILD_OR_SKIP(bare, dir_ / "bare.img", "bare", "raw", {"ntfs:" + (dir_ / "hives").string()});
  const std::string image = built.file.string();
  const std::string software = R"(HKEY_LOCAL_MACHINE\SOFTWARE=)";

  // Names inside the volume are matched without regard to case, as Windows does.
  const OpenedSource opened = OpenRegistrySource(
      {software + image + "@2:/saved/SOFT.HIV", R"(HKEY_LOCAL_MACHINE\SYSTEM=)" + image + "@2:/Saved/sys.hiv"});
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_EQ(GatherStartupData(*opened.registry, "", {}).productKey, test::kXpKey);
  EXPECT_EQ(ComputerNameOf(opened), test::kOfflineComputerName);
  ASSERT_EQ(opened.images.size(), 1u);
  EXPECT_EQ(opened.images[0].image, image);
  EXPECT_EQ(opened.images[0].partition, "2");
  EXPECT_EQ(opened.images[0].hives, (std::vector<std::string>{"/Saved/soft.hiv", "/Saved/sys.hiv"}));
  ExpectWritesRefused(opened, image + "@2:/Saved/soft.hiv");

  const OpenedSource ofBare = OpenRegistrySource({software + bare.file.string() + ":/Saved/soft.hiv"});
  ASSERT_TRUE(ofBare.registry) << ofBare.error;
  EXPECT_EQ(GatherStartupData(*ofBare.registry, "", {}).productKey, test::kXpKey);
  ASSERT_EQ(ofBare.images.size(), 1u);
  EXPECT_EQ(ofBare.images[0].partition, "");

  struct Case {
    std::string file;
    std::string error;
  };
  const std::vector<Case> refused = {
      {image + "@3:/Saved/soft.hiv", image + ": no partition 3"},
      {image + "@Part9:/Saved/soft.hiv", image + ": no partition Part9"},
      {image + ":/Saved/soft.hiv",
       image + ": several partitions hold a file system: 1 (Part1), 2 (Part2); name one as " + image + "@N:/PATH"},
      {image + "@2:/Saved/none.hiv", image + "@2:/Saved/none.hiv: no such file in the volume"},
      {image + "@part1:/readme.txt", image + "@1:/readme.txt: not a regf hive file"},
      {image + "@2:/Saved", image + "@2:/Saved: not a file"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.file);
    const OpenedSource none = OpenRegistrySource({software + c.file});
    EXPECT_FALSE(none.registry);
    EXPECT_EQ(none.error, c.error);
  }
}

std::string BytesOf(const EncodedKey& key) { return {key.begin(), key.end()}; }

// A differencing disk is read through the parent beside it, found by the
// base name the child records, and the child's sectors win over the
// parent's; a parent missing or not the child's is refused, naming the file
// looked for.
TEST_F(DiskImageSource, ReadsADifferencingDiskThroughItsParent) {
  BUILD_OR_SKIP(parentDisk, dir_ / "parent.img", "gpt", "raw", {windows_});
  BUILD_OR_SKIP(otherDisk, dir_ / "other.img", "gpt", "raw", {windows_});
  // The child's disk: the parent's, with another key in the record.
  std::string changed = test::ReadFileBytes(parentDisk.file);
  const std::string xpKey = BytesOf(test::EncodeProductKey(test::kXpKey));
  const std::size_t at = changed.find(xpKey);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(changed.find(xpKey, at + 1), std::string::npos);
  changed.replace(at, xpKey.size(), BytesOf(test::EncodeProductKey(test::kOfficeKey)));
  const fs::path changedDisk = dir_ / "changed.img";
  test::WriteFileBytes(changedDisk, changed);

  for (const std::string format : {"qcow2", "vmdk", "vpc"}) {
    SCOPED_TRACE(format);
    const fs::path folder = dir_ / format;
    fs::create_directories(folder);
    const std::string parentName = "parent." + format;
    const fs::path child = folder / ("child." + format);
    const test::BuiltImage built =
        test::BuildDifferencingImage(child, format, parentDisk.file, changedDisk, parentName);
    if (!built.missing.empty()) GTEST_SKIP() << built.missing;
    ASSERT_TRUE(built.error.empty()) << built.error;
    EXPECT_LT(fs::file_size(child), fs::file_size(folder / parentName) / 4) << "the child holds the whole disk";

    const OpenedSource opened = OpenRegistrySource({child.string()});
    ASSERT_TRUE(opened.registry) << opened.error;
    EXPECT_EQ(GatherStartupData(*opened.registry, "", {}).productKey, test::kOfficeKey);
    EXPECT_EQ(ComputerNameOf(opened), test::kOfflineComputerName);

    // In the parent's place: another disk of the same make, a file of another kind, nothing.
    const fs::path parent = folder / parentName;
    const auto refusal = [&child] { return OpenRegistrySource({child.string()}).error; };
    const test::BuiltImage other = test::BuildDiskImage(parent, "disk:" + otherDisk.file.string(), format, {});
    ASSERT_TRUE(other.error.empty()) << other.error;
    if (format != "qcow2") {  // an overlay records no more of its backing file than its name
      EXPECT_TRUE(refusal().starts_with(child.string() + ": " + parent.string() + " is not its parent: ")) << refusal();
    }
    test::WriteFileBytes(parent, "not a disk");
    EXPECT_TRUE(refusal().starts_with(child.string() + ": its parent " + parent.string() + " cannot be read: "))
        << refusal();
    fs::remove(parent);
    EXPECT_EQ(refusal(), child.string() + ": its parent " + parent.string() +
                             " is missing (a differencing image is read through its parent, looked for beside it)");
  }

  // A child that names itself as its parent is refused, not followed round.
  const fs::path child = dir_ / "qcow2" / "child.qcow2";
  ASSERT_EQ(std::system(("qemu-img rebase -u -f qcow2 -F qcow2 -b child.qcow2 '" + child.string() + "'").c_str()), 0);
  EXPECT_EQ(OpenRegistrySource({child.string()}).error,
            child.string() + ": its parent " + child.string() + " is the image itself or one of its children");
}

// A hive Windows left dirty in an image is read with the logs beside it,
// read through the image as the hive is.
TEST_F(DiskImageSource, AppliesTheTransactionLogsOfAHiveInside) {
  const fs::path config = dir_ / "dirty" / "Windows" / "System32" / "config";
  fs::create_directories(config);
  fs::copy_file(dir_ / "xp" / "Windows" / "System32" / "config" / "SOFTWARE", config / "SOFTWARE");
  fs::rename(test::CopyFixture("hives/dirty/SYSTEM_B.xz", dir_.Path()), config / "SYSTEM");
  fs::rename(test::CopyFixture("hives/dirty/SYSTEM_B.LOG1.xz", dir_.Path()), config / "system.log1");
  fs::rename(test::CopyFixture("hives/dirty/SYSTEM_B.LOG2.xz", dir_.Path()), config / "SYSTEM.LOG2");
  ::setenv("VOLUME_MIB", "40", 1);  // room for the hive and its logs
  const test::BuiltImage built =
      test::BuildDiskImage(dir_ / "dirty.img", "gpt", "raw", {"ntfs:" + (dir_ / "dirty").string()});
  ::unsetenv("VOLUME_MIB");
  if (!built.missing.empty()) GTEST_SKIP() << built.missing;
  ASSERT_TRUE(built.error.empty()) << built.error;

  const std::string inImage = built.file.string() + "@1:/Windows/System32/config/";
  // As the image's Windows, and as a hive mounted explicitly.
  for (const std::string& source : {built.file.string(), R"(HKEY_LOCAL_MACHINE\SYSTEM=)" + built.file.string() +
                                                             ":/Windows/System32/config/SYSTEM"}) {
    SCOPED_TRACE(source);
    const OpenedSource opened = OpenRegistrySource({source});
    ASSERT_TRUE(opened.registry) << opened.error;
    EXPECT_TRUE(opened.warnings.empty()) << opened.warnings.front();
    ASSERT_EQ(opened.recovered.size(), 1u);
    EXPECT_EQ(opened.recovered[0].hive, inImage + "SYSTEM");
    EXPECT_EQ(opened.recovered[0].logs, (std::vector<std::string>{inImage + "system.log1", inImage + "SYSTEM.LOG2"}));
    EXPECT_EQ(opened.recovered[0].pages, 315u);
    const KeyNode& system =
        *static_cast<const LoadedRegistry&>(*opened.registry).Root(kHkeyLocalMachine).FindChild("SYSTEM");
    std::size_t keys = 0;
    const std::vector<std::string> listing = test::ReglookupListingOf(system);
    for (const std::string& line : listing) keys += line.ends_with(",KEY,,");
    EXPECT_EQ(keys, 35'595u);
    EXPECT_EQ(listing.size() - keys, 78'901u);
  }
}

}  // namespace
}  // namespace mirabex::registry
