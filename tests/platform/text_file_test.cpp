#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_in_folder.h"
#include "tests/support/read_only_path.h"
#include "tests/support/temp_dir.h"

namespace mirabex::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

std::string AllByteValues() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  return bytes;
}

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(TextFile, WritesAndReadsExactlyTheBytes) {
  TempDir dir;
  const std::string path = (dir / "Encrypted.qmx").string();
  const std::string text = "KEY\r\n\r\n" + AllByteValues();
  ASSERT_TRUE(WriteTextFile(path, text).ok);
  EXPECT_EQ(ReadFileBytes(path), text);  // no byte-order mark, no closing line break
  const TextFileContent read = ReadTextFile(path);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.text, text);
}

TEST(TextFile, ASecondWriteReplacesTheWholeFile) {
  TempDir dir;
  const std::string path = (dir / "Win_Product_KEY.txt").string();
  ASSERT_TRUE(WriteTextFile(path, "a much longer first report\r\n").ok);
  ASSERT_TRUE(WriteTextFile(path, "short").ok);
  EXPECT_EQ(ReadFileBytes(path), "short");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Reports and key files hold product keys: others may not read a new one,
// whatever the umask; a file the user had opened to others keeps its mode.
TEST(TextFile, ANewFileIsReadableByItsOwnerOnlyAndAReplacedOneKeepsItsMode) {
  TempDir dir;
  const mode_t oldMask = ::umask(0);
  EXPECT_TRUE(WriteTextFile((dir / "Win_Product_KEY.txt").string(), "KEY").ok);
  WriteFileBytes(dir / "Office_Key.txt", "old");
  ::chmod((dir / "Office_Key.txt").c_str(), 0644);
  EXPECT_TRUE(WriteTextFile((dir / "Office_Key.txt").string(), "KEY").ok);
  ::umask(oldMask);
  EXPECT_EQ(fs::status(dir / "Win_Product_KEY.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(dir / "Office_Key.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(TextFile, WritesUtf8TextAsAnsiBytes) {
  TempDir dir;
  const std::string path = (dir / "k.txt").string();
  ASSERT_TRUE(WriteUtf8TextFile(path, "Caf\xC3\xA9 \xE2\x82\xAC").ok);
  EXPECT_EQ(ReadFileBytes(path), "Caf\xE9 \x80");
}

TEST(TextFile, RefusesAnUnrepresentableCharacterAndKeepsTheOldFile) {
  TempDir dir;
  const std::string path = (dir / "Encrypted.qmx").string();
  WriteFileBytes(path, "the earlier key file");
  const files::FileReplaceResult result = WriteUtf8TextFile(path, "KEY \xE4\xB8\xAD");  // a CJK character
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("cannot hold"), std::string::npos) << result.error;
  EXPECT_EQ(ReadFileBytes(path), "the earlier key file");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(TextFile, FailsWhereNothingCanBeWritten) {
  TempDir dir;
  WriteFileBytes(dir / "plain", "x");
  fs::create_directory(dir / "Encrypted.qmx");
  const std::vector<std::string> places = {
      (dir / "missing" / "k.txt").string(),  // no such folder
      (dir / "plain" / "k.txt").string(),    // the folder is a file
      (dir / "Encrypted.qmx").string(),      // the name is a folder
      "/proc/k.txt",                         // read-only for everyone, root too
  };
  for (const std::string& path : places) {
    const files::FileReplaceResult result = WriteTextFile(path, "KEY");
    EXPECT_FALSE(result.ok) << path;
    EXPECT_FALSE(result.error.empty()) << path;
  }
  EXPECT_EQ(ReadFileBytes(dir / "plain"), "x");
}

TEST(TextFile, FailsInAReadOnlyFolderAndLeavesItsFileAlone) {
  TempDir dir;
  WriteFileBytes(dir / "k.txt", "old");
  const test::ReadOnlyPath readOnly(dir.Path());
  if (!readOnly.Holds()) GTEST_SKIP() << "this user may write into any folder";
  EXPECT_FALSE(WriteTextFile((dir / "k.txt").string(), "new").ok);
  EXPECT_EQ(ReadFileBytes(dir / "k.txt"), "old");
}

TEST(TextFile, ReadsNothingFromWhatIsNotAReadableTextFile) {
  TempDir dir;
  WriteFileBytes(dir / "huge", std::string(kMaxTextFileBytes + 1, 'x'));
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // reading it would wait for ever
  for (const std::string& path : {(dir / "missing").string(), dir.Path().string(), (dir / "huge").string(), fifo}) {
    const TextFileContent read = ReadTextFile(path);
    EXPECT_FALSE(read.ok) << path;
    EXPECT_EQ(read.text, "") << path;
    EXPECT_FALSE(read.error.empty()) << path;
  }
  WriteFileBytes(dir / "empty", "");
  const TextFileContent empty = ReadTextFile((dir / "empty").string());
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(empty.text, "");
  WriteFileBytes(dir / "largest", std::string(kMaxTextFileBytes, 'x'));
  EXPECT_EQ(ReadTextFile((dir / "largest").string()).text.size(), kMaxTextFileBytes);
}

TEST(FileInFolder, JoinsWithOneSeparatorAlsoAfterARoot) {
  EXPECT_EQ(FileInFolder("/home/user", "Win_Product_KEY.txt"), "/home/user/Win_Product_KEY.txt");
  EXPECT_EQ(FileInFolder("/", "Win_Product_KEY.txt"), "/Win_Product_KEY.txt");
  EXPECT_EQ(FileInFolder("/home/a\\b", "x.txt"), "/home/a\\b/x.txt");  // a backslash is a character here

  // A folder given with its trailing separator, as a drive's root is.
  TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  ASSERT_TRUE(WriteTextFile(FileInFolder(folder, "Win_Product_KEY.txt"), "KEY").ok);
  EXPECT_EQ(ReadFileBytes(dir / "Win_Product_KEY.txt"), "KEY");
}

}  // namespace
}  // namespace mirabex::platform
