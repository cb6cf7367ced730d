#include "registry/text_file_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry/file_replace.h"
#include "registry/text_registry_writer.h"
#include "registry/wine_server_state.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

FileStamp StampOf(const struct stat& info) {
  return {static_cast<std::uintmax_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool CurrentStamp(const fs::path& file, FileStamp& stamp) {
  struct stat info{};
  if (::stat(file.c_str(), &info) != 0) return false;
  stamp = StampOf(info);
  return true;
}

std::string ReadAll(int fd, std::size_t size, std::string& bytes) {
  bytes.assign(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return {};
}

}  // namespace

std::string ReadRegistryTextFile(const fs::path& file, std::string& bytes, FileStamp& stamp) {
  // Without blocking, so that a named pipe is refused rather than waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
  struct stat info{};
  std::string error;
  if (::fstat(fd, &info) != 0) {
    error = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxRegistryTextFileSize) {
    error = "too large for a registry file (" + std::to_string(info.st_size) + " bytes, at most " +
            std::to_string(kMaxRegistryTextFileSize) + ")";
  } else if (std::string reason = ReadAll(fd, static_cast<std::size_t>(info.st_size), bytes); !reason.empty()) {
    error = "cannot be read (" + reason + ")";
  }
  stamp = StampOf(info);
  ::close(fd);
  return error;
}

TextFileStore::TextFileStore(fs::path file, const LoadedRegistry& registry,
                             std::unique_ptr<TextRegistryDialect> dialect, FileStamp stamp)
    : file_(std::move(file)), registry_(registry), dialect_(std::move(dialect)), stamp_(stamp) {}

bool TextFileStore::Writable() const {
  if (!CanReplace(file_)) return false;
  if (dialect_->Format() != TextRegistryFormat::Wine) return true;
  std::error_code ignored;
  return !IsWineServerRunning(fs::absolute(file_, ignored).parent_path());
}

Status TextFileStore::Commit(const KeyNode&) {
  if (!Writable()) return ERROR_ACCESS_DENIED;
  FileStamp current;
  if (!CurrentStamp(file_, current) || current != stamp_) return ERROR_WRITE_FAULT;
  WrittenRegistryText written = WriteRegistryText(document_, *dialect_, registry_, *this);
  if (!KeepOriginalOnce(file_).ok || !ReplaceFileWithBytes(file_, written.bytes).ok) return ERROR_WRITE_FAULT;
  for (TextSection& section : written.newSections) document_.sections.push_back(std::move(section));
  CurrentStamp(file_, stamp_);
  return ERROR_SUCCESS;
}

}  // namespace mirabex::registry
