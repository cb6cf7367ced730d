// Replacing a file when the system fails a step of it: a write, a flush or a
// rename. The old file stays whole, nothing of the attempt is left beside
// it, and the error names the file.
//
// The faults are injected where the replacement reaches the system: this
// program defines write, fsync, renameat and renameat2 itself, ahead of the
// C library's, and fails the one a test arms until the test ends. The
// Windows build's program does the same for the Win32 calls.

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <stdio.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_replace.h"
#include "tests/files/replace_under_fault.h"
#include "tests/support/temp_dir.h"

namespace {

using mirabex::test::FaultyCall;

bool Fails(FaultyCall call) {
  const std::optional<int> error = mirabex::test::ArmedError(call);
  if (error) errno = *error;
  return error.has_value();
}

template <typename Function>
Function* Real(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// Only writes to plain files fail: the test's own output goes to a terminal or a pipe.
ssize_t write(int fd, const void* bytes, size_t size) {
  static auto* const real = Real<ssize_t(int, const void*, size_t)>("write");
  struct stat info {};
  if (mirabex::test::ArmedError(FaultyCall::Write) && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      Fails(FaultyCall::Write)) {
    return -1;
  }
  return real(fd, bytes, size);
}

int fsync(int fd) {
  static auto* const real = Real<int(int)>("fsync");
  return Fails(FaultyCall::Flush) ? -1 : real(fd);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
  static auto* const real = Real<int(int, const char*, int, const char*)>("renameat");
  return Fails(FaultyCall::RenameOver) ? -1 : real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
  static auto* const real = Real<int(int, const char*, int, const char*, unsigned int)>("renameat2");
  return Fails(FaultyCall::RenameWhereNothingIs) ? -1 : real(fromFolder, from, toFolder, to, flags);
}

}  // extern "C"

namespace mirabex::files {
namespace {

namespace fs = std::filesystem;
using test::FaultyCall;
using test::FaultyStep;

// The copy's failure names the copy, then the file that was not written.
std::string ErrorOf(const FaultyStep& fault, const fs::path& file) {
  const std::string reason = std::string(": ") + std::strerror(fault.error);
  if (!fault.keepOriginal) return file.string() + reason;
  return OriginalCopyPath(file).string() + reason + "; the original of " + file.string() +
         " cannot be kept, so nothing was written";
}

TEST(FileReplaceWhenTheSystemFails, TheOldFileStaysWholeAndTheErrorNamesIt) {
  const FaultyStep steps[] = {
      {"the flush of the new content", FaultyCall::Flush, EIO, false},
      {"the rename over the file", FaultyCall::RenameOver, EACCES, false},
      {"a write of the original's copy", FaultyCall::Write, ENOSPC, true},
      {"the flush of the original's copy", FaultyCall::Flush, EIO, true},
      {"the rename of the original's copy", FaultyCall::RenameWhereNothingIs, EIO, true},
  };
  for (const FaultyStep& fault : steps) {
    test::ExpectReplacementUnderFault(fault, [&fault](const fs::path& file) { return ErrorOf(fault, file); });
  }
}

// A writer of the new content that fails half way (a hive commit that
// meets a full disk) gives its own reason.
TEST(FileReplaceWhenTheSystemFails, AWriterThatFailsHalfWayLeavesTheOldFileWhole) {
  test::TempDir dir;
  const fs::path file = dir / "SOFTWARE";
  test::WriteFileBytes(file, "old hive");

  const FileReplaceResult result = ReplaceFile(file, [&file](const fs::path& temporary, std::string& error) {
    std::ofstream(temporary, std::ios::binary) << "half of a new hi";
    error = file.string() + ": " + std::strerror(ENOSPC);
    return false;
  });
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, file.string() + ": " + std::strerror(ENOSPC));
  EXPECT_EQ(test::ReadFileBytes(file), "old hive");
  EXPECT_EQ(test::FolderEntries(dir.Path()), std::vector<std::string>{"SOFTWARE"});
}

}  // namespace
}  // namespace mirabex::files
