// Replacing a file on Windows when the system fails a step of it: a write on
// a full disk, a flush or a move. The old file stays whole, nothing of the
// attempt is left beside it, and the error names the file.
//
// The faults are injected where the replacement reaches the system. This
// program is linked with --wrap for the C runtime's fwrite and write, which
// the new content and the original's copy are written through, and for the
// import slots of FlushFileBuffers and MoveFileExW, which the replacement
// calls through; the definitions below stand in for them and fail the one
// a test arms. The slots' names are those of the 32-bit build, whose
// functions' symbols carry a leading underscore and their arguments' size.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <io.h>
#include <optional>
#include <string>
#include <windows.h>

#include "files/sibling_names.h"
#include "tests/files/replace_under_fault.h"

namespace {

using mirabex::test::FaultyCall;

bool Fails(FaultyCall call) {
  const std::optional<int> error = mirabex::test::ArmedError(call);
  if (!error) return false;
  errno = *error;
  SetLastError(ERROR_GEN_FAILURE);
  return true;
}

// Only writes to files on a disk fail: the test's own output goes to a console or a pipe.
bool WriteFails(int descriptor) {
  return mirabex::test::ArmedError(FaultyCall::Write) &&
         GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) == FILE_TYPE_DISK &&
         Fails(FaultyCall::Write);
}

using FlushCall = BOOL(WINAPI*)(HANDLE);
using MoveCall = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);

}  // namespace

extern "C" {

std::size_t __real_fwrite(const void* bytes, std::size_t size, std::size_t count, std::FILE* stream);
int __real_write(int descriptor, const void* bytes, unsigned int size);

std::size_t __wrap_fwrite(const void* bytes, std::size_t size, std::size_t count, std::FILE* stream) {
  return WriteFails(_fileno(stream)) ? 0 : __real_fwrite(bytes, size, count, stream);
}

int __wrap_write(int descriptor, const void* bytes, unsigned int size) {
  return WriteFails(descriptor) ? -1 : __real_write(descriptor, bytes, size);
}

extern FlushCall realFlush asm("___real__imp__FlushFileBuffers@4");
extern MoveCall realMove asm("___real__imp__MoveFileExW@12");
extern FlushCall wrappedFlush asm("___wrap__imp__FlushFileBuffers@4");
extern MoveCall wrappedMove asm("___wrap__imp__MoveFileExW@12");

}  // extern "C"

namespace {

BOOL WINAPI FailingFlush(HANDLE file) { return Fails(FaultyCall::Flush) ? FALSE : realFlush(file); }

BOOL WINAPI FailingMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  const bool over = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  return Fails(over ? FaultyCall::RenameOver : FaultyCall::RenameWhereNothingIs) ? FALSE : realMove(from, to, flags);
}

}  // namespace

FlushCall wrappedFlush = &FailingFlush;
MoveCall wrappedMove = &FailingMove;

namespace mirabex::files {
namespace {

namespace fs = std::filesystem;
using test::FaultyCall;

// A failed step, and what the error says of it.
struct FaultCase {
  test::FaultyStep fault;
  bool namesTheCopy;  // rather than the file
  std::string reason;
};

std::string ErrorOf(const FaultCase& fault, const fs::path& file) {
  const std::string error = (fault.namesTheCopy ? OriginalCopyPath(file) : file).string() + ": " + fault.reason;
  if (!fault.fault.keepOriginal) return error;
  return error + "; the original of " + file.string() + " cannot be kept, so nothing was written";
}

// A move that fails is told as the error it most often is: the file is in
// use (over the file), or its name taken (the copy's).
TEST(FileReplaceWhenWindowsFails, TheOldFileStaysWholeAndTheErrorNamesIt) {
  const FaultCase cases[] = {
      {{"a write of the new content", FaultyCall::Write, ENOSPC, false}, false, std::strerror(ENOSPC)},
      {{"the flush of the new content", FaultyCall::Flush, 0, false}, false, "cannot be flushed to disk"},
      {{"the move over the file", FaultyCall::RenameOver, 0, false}, false, std::strerror(EACCES)},
      {{"a write of the original's copy", FaultyCall::Write, ENOSPC, true}, false, "the copy came out short"},
      {{"the flush of the original's copy", FaultyCall::Flush, 0, true}, true, "cannot be flushed to disk"},
      {{"the move of the original's copy", FaultyCall::RenameWhereNothingIs, 0, true}, true, std::strerror(EEXIST)},
  };
  for (const FaultCase& fault : cases) {
    test::ExpectReplacementUnderFault(fault.fault, [&fault](const fs::path& file) { return ErrorOf(fault, file); });
  }
}

}  // namespace
}  // namespace mirabex::files
