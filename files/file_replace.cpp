#include "files/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mirabex::files {
namespace {

namespace fs = std::filesystem;

std::string Reason(const fs::path& path, int error) { return path.string() + ": " + std::strerror(error); }

// Joined as paths, not as strings: on Windows a string's bytes would not be
// read as the UTF-8 of the name.
fs::path TemporaryBeside(const fs::path& target) {
  std::random_device random;
  fs::path name(".");
  name += target.filename();
  name += ".tmp-" + std::to_string(random());
  return target.parent_path() / name;
}

#ifdef _WIN32

bool SyncFile(const fs::path& path, std::string& error) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool flushed = file != INVALID_HANDLE_VALUE && ::FlushFileBuffers(file);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  if (!flushed) error = path.string() + ": cannot be flushed to disk";
  return flushed;
}

void SyncFolder(const fs::path&) {}  // the rename below is written through

bool WriteBytes(const fs::path& path, std::string_view bytes, std::string& error) {
  std::FILE* file = ::_wfopen(path.c_str(), L"wb");
  if (!file) {
    error = Reason(path, errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    error = Reason(path, written ? errno : writeError);
    return false;
  }
  return true;
}

int RenameOver(const fs::path& from, const fs::path& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : EACCES;
}

bool MayWrite(const fs::path& path) { return ::_waccess(path.c_str(), 2) == 0; }

#else

bool SyncFile(const fs::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = Reason(path, errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);  // best effort: some file systems refuse it for folders
    ::close(fd);
  }
}

bool WriteBytes(const fs::path& path, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) {
    error = Reason(path, errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Reason(path, n < 0 ? errno : ENOSPC);
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    error = Reason(path, errno);
    return false;
  }
  return true;
}

int RenameOver(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool MayWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

#endif

// No write permission bits at all mark a file read-only for everyone, root
// included, as the read-only attribute does on Windows.
bool MarkedReadOnly(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return fs::exists(status) && (status.permissions() & anyWrite) == fs::perms::none;
}

}  // namespace

FileReplaceResult ReplaceFile(const fs::path& target,
                              const std::function<bool(const fs::path& temporary, std::string& error)>& writeTo) {
  const fs::path temporary = TemporaryBeside(target);
  std::string error;
  std::error_code ignored;
  if (!writeTo(temporary, error) || !SyncFile(temporary, error)) {
    fs::remove(temporary, ignored);
    return {false, error.empty() ? Reason(target, EIO) : error};
  }
  std::error_code status;
  const fs::perms permissions = fs::status(target, status).permissions();
  if (!status) fs::permissions(temporary, permissions, ignored);
  if (const int renameError = RenameOver(temporary, target); renameError != 0) {
    fs::remove(temporary, ignored);
    return {false, Reason(target, renameError)};
  }
  SyncFolder(target.parent_path());
  return {true, {}};
}

FileReplaceResult ReplaceFileWithBytes(const fs::path& target, std::string_view bytes) {
  return ReplaceFile(target, [bytes](const fs::path& temporary, std::string& error) {
    return WriteBytes(temporary, bytes, error);
  });
}

fs::path OriginalCopyPath(const fs::path& target) {
  fs::path copy = target;
  copy += ".mirabex-original";
  return copy;
}

FileReplaceResult KeepOriginalOnce(const fs::path& target) {
  const fs::path copy = OriginalCopyPath(target);
  std::error_code error;
  if (fs::exists(copy, error) || !fs::exists(target, error)) return {true, {}};
  // Copied through a temporary file too, so a half copy never looks like the original.
  return ReplaceFile(copy, [&target](const fs::path& temporary, std::string& reason) {
    std::error_code copyError;
    if (!fs::copy_file(target, temporary, copyError)) {
      reason = target.string() + ": cannot keep a copy of the original (" + copyError.message() + ")";
      return false;
    }
    return true;
  });
}

bool CanReplace(const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code error;
  return MayWrite(folder) && (!fs::exists(target, error) || (MayWrite(target) && !MarkedReadOnly(target)));
}

}  // namespace mirabex::files
