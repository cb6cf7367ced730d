// The report of the Windows inside a disk image, or of its hives mounted
// explicitly, and the owner change refused there, as a user runs them on a
// virtual machine's disk.

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/cli_test_support.h"
#include "tests/support/disk_images.h"
#include "tests/support/temp_dir.h"

namespace mirabex::cli {
namespace {

TEST(ReportOfDiskImages, NamesTheImagePartitionAndHivesInJsonAndRefusesAnOwnerChange) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const std::string windows = "ntfs:" + test::OfflineXpFolder(dir / "xp").string();
  const test::BuiltImage built = test::BuildDiskImage(dir / "disk.vhdx", "gpt", "vhdx", {windows, windows});
  if (!built.missing.empty()) GTEST_SKIP() << built.missing;
  ASSERT_TRUE(built.error.empty()) << built.error;
  const std::string source = built.file.string() + "@2";

  // The partition's Windows, and its hives mounted explicitly, named as a user may spell them.
  const std::string config = source + ":/windows/system32/config/";
  for (const std::vector<std::string>& sources : {std::vector<std::string>{"--source", source},
                                                  {"--source", R"(HKEY_LOCAL_MACHINE\SOFTWARE=)" + config + "software",
                                                   "--source", R"(HKEY_LOCAL_MACHINE\SYSTEM=)" + config + "system"}}) {
    std::vector<std::string> args = {"report", "--no-office", "--json"};
    args.insert(args.end(), sources.begin(), sources.end());
    const test::CliRun run = test::RunMirabexCli(args);
    ASSERT_EQ(run.status, kExitSuccess) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["windowsPanel"]["Product Key:"], "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4");
    EXPECT_EQ(report["images"], nlohmann::json::parse(R"([{"image": ")" + built.file.string() +
                                                      R"(", "partition": "2", "hives": [
        "/Windows/System32/config/SOFTWARE", "/Windows/System32/config/SYSTEM"]}])"));
  }

  const std::string before = test::ReadFileBytes(built.file);
  const test::CliRun owner = test::RunMirabexCli({"owner", "--source", source, "--set-owner", "Someone Else"});
  EXPECT_EQ(owner.status, kExitFailure);
  EXPECT_NE(owner.err.find(source + ":/Windows/System32/config/SOFTWARE: an image is evidence; nothing is ever "
                                    "written into it"),
            std::string::npos)
      << owner.err;
  EXPECT_EQ(test::ReadFileBytes(built.file), before);
}

// The libraries that read images are loaded only for an image, from beside
// the program's own folder: a copy of the program where none lies there
// still reads every other source, and tells why it cannot read an image.
TEST(ReportOfDiskImages, NamesTheModuleLookedForWhenItIsMissing) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  fs::create_directories(dir / "bin");
  const fs::path program = dir / "bin" / "mirabex-cli";
  fs::copy_file(MIRABEX_CLI, program);
  std::string bootSector(512, '\0');
  bootSector.replace(510, 2, "\x55\xaa");
  test::WriteFileBytes(dir / "disk.img", bootSector);

  const test::CliRun image = test::RunProgram(program, {"report", "--source", (dir / "disk.img").string()}, dir.Path());
  EXPECT_EQ(image.status, kExitFailure);
  EXPECT_NE(image.err.find((dir / "disk.img").string() + ": disk images are read through " +
                           (dir / "lib/mirabex/modules/disk-images.so").string() + ", which cannot be loaded: "),
            std::string::npos)
      << image.err;
  EXPECT_NE(image.err.find("No such file"), std::string::npos) << image.err;

  const test::CliRun sample = test::RunProgram(program, {"report", "--no-office", "--source", "demo"}, dir.Path());
  EXPECT_EQ(sample.status, kExitSuccess) << sample.err;
}

}  // namespace
}  // namespace mirabex::cli
