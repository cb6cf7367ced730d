// Replacing a file on Windows: the temporary file is made beside the target,
// written by name, flushed and moved over it with the move written through.

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "files/path_text.h"
#include "files/replace_steps.h"

namespace mirabex::files::replacing {
namespace {

namespace fs = std::filesystem;

constexpr int kTemporaryAttempts = 16;

struct Ownership {
  bool known = false;
  fs::perms permissions = fs::perms::none;
};

bool CreateEmpty(const fs::path& path, std::string& error) {
  const HANDLE file =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = PathText(path) + ": cannot be created";
    return false;
  }
  ::CloseHandle(file);
  return true;
}

// Flushes the temporary file `path`; a failure names `file`, which it is
// written for: the temporary file is removed, and its name tells nothing.
bool SyncFile(const fs::path& path, const fs::path& file, std::string& error) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool flushed = handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  if (!flushed) error = PathText(file) + ": cannot be flushed to disk";
  return flushed;
}

int RenameOver(const fs::path& from, const fs::path& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : EACCES;
}

int RenameWhereNothingIs(const fs::path& from, const fs::path& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : EEXIST;
}

Ownership OwnershipOf(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::exists(status)) return {};
  return {true, status.permissions()};
}

void GiveOwnership(const fs::path& temporary, const Ownership& ownership) {
  std::error_code ignored;
  if (ownership.known) fs::permissions(temporary, ownership.permissions, ignored);
}

// Checked whole: a full disk must not leave a short copy that passes for the original.
bool CopyBytes(const fs::path& from, const fs::path& to, std::string& error) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (in && out) out << in.rdbuf();
  out.close();
  std::error_code sizeError;
  const bool whole = in && out && fs::file_size(from, sizeError) == fs::file_size(to, sizeError) && !sizeError;
  if (!whole) error = PathText(from) + ": the copy came out short";
  return whole;
}

// A new, empty temporary file of this process beside `target`. A name taken
// already (a stale file of a process that had the same number) is passed by.
bool NewTemporary(const fs::path& target, fs::path& temporary, std::string& error) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary = TemporaryPath(target);
    if (CreateEmpty(temporary, error)) return true;
  }
  return false;
}

// A file with more than one name: a hard link.
bool HasOtherNames(const fs::path& file) {
  const HANDLE handle = ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool others = ::GetFileInformationByHandle(handle, &info) && info.nNumberOfLinks > 1;
  ::CloseHandle(handle);
  return others;
}

// Made under a temporary name and moved to its own only where nothing is, so
// that a half copy never looks like the original and nothing already there
// is ever replaced; a hard link to another file there is no copy.
std::string KeepOriginalOnce(const fs::path& target, const Ownership& ownership) {
  const fs::path copy = OriginalCopyPath(target);
  std::error_code error;
  const fs::file_status existing = fs::symlink_status(copy, error);
  if (fs::is_regular_file(existing)) return HasOtherNames(copy) ? NoCopyAtItsName(copy, true) : std::string();
  if (fs::exists(existing)) return NoCopyAtItsName(copy, false);
  fs::path temporary;
  std::string reason;
  if (!NewTemporary(target, temporary, reason) || !CopyBytes(target, temporary, reason) ||
      !SyncFile(temporary, copy, reason)) {
    fs::remove(temporary, error);
    return OriginalNotKept(target, reason);
  }
  GiveOwnership(temporary, ownership);
  if (const int moveError = RenameWhereNothingIs(temporary, copy); moveError != 0) {
    fs::remove(temporary, error);
    return OriginalNotKept(target, Reason(copy, moveError));
  }
  return {};
}

TargetKind KindByAttributes(const fs::path& file) {
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TargetKind::Missing : TargetKind::Other;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TargetKind::Other : TargetKind::Regular;
}

}  // namespace

// A device such as NUL or CON, or a pipe, is a stream; only an open handle
// tells it from a file. A file another program holds open without sharing is
// told by its attributes.
TargetKind KindOf(const fs::path& file) {
  const HANDLE handle = ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return KindByAttributes(file);
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) return TargetKind::Stream;
  return KindByAttributes(file);
}

// Windows programs meet symbolic links seldom; the name is written as given.
std::string FollowLinks(const fs::path& target, fs::path& real) {
  real = target;
  return {};
}

bool MayWrite(const fs::path& path) { return ::_waccess(path.c_str(), 2) == 0; }

FileReplaceResult WriteToStream(const fs::path& file, std::string_view bytes) {
  const HANDLE stream = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (stream == INVALID_HANDLE_VALUE) return {false, PathText(file) + ": cannot be opened for writing", {}};
  DWORD written = 0;
  const bool whole = ::WriteFile(stream, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size();
  ::CloseHandle(stream);
  if (!whole) return {false, PathText(file) + ": cannot be written", {}};
  return {true, {}, DigestOf(bytes)};
}

std::FILE* OpenForWriting(const fs::path& temporary) { return ::_wfopen(temporary.c_str(), L"wb"); }

FileReplaceResult ReplaceRegularFile(const fs::path& file, const WriteTo& writeTo, const ReplaceRules& rules) {
  FileLock lock;
  bool missing = false;
  if (std::string refusal = Admit(file, rules, lock, missing); !refusal.empty()) return {false, refusal, {}};
  const Ownership ownership = OwnershipOf(file);
  if (lock.Held()) RemoveStaleTemporaries(file);
  if (rules.keepOriginal && !missing) {
    if (std::string error = KeepOriginalOnce(file, ownership); !error.empty()) return {false, error, {}};
  }

  fs::path temporary;
  std::string error;
  std::error_code ignored;
  if (!NewTemporary(file, temporary, error)) return {false, error, {}};
  std::optional<ContentDigest> written;
  if (!writeTo(temporary, error) || !SyncFile(temporary, file, error) || !(written = DigestOfFile(temporary, error))) {
    fs::remove(temporary, ignored);
    return {false, error.empty() ? Reason(file, EIO) : error, {}};
  }
  GiveOwnership(temporary, ownership);
  lock.ReleaseBeforeRename();
  if (const int renameError = RenameOver(temporary, file); renameError != 0) {
    fs::remove(temporary, ignored);
    return {false, Reason(file, renameError), {}};
  }
  return {true, {}, *written};
}

}  // namespace mirabex::files::replacing
