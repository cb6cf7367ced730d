#pragma once

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirabex::test {

// A file or folder the current user cannot write, even as root: without
// write bits, and immutable where the user may make it so. Made writable
// again when the test ends.
class ReadOnlyPath {
 public:
  explicit ReadOnlyPath(const std::filesystem::path& path) : path_(path), folder_(std::filesystem::is_directory(path)) {
    ::chmod(path_.c_str(), folder_ ? 0555 : 0444);
    if (::access(path_.c_str(), W_OK) == 0) SetImmutable(true);
  }
  ~ReadOnlyPath() {
    if (immutable_) SetImmutable(false);
    ::chmod(path_.c_str(), folder_ ? 0755 : 0644);
  }
  ReadOnlyPath(const ReadOnlyPath&) = delete;
  ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

  // False where neither took effect, and a test must skip.
  bool Holds() const { return ::access(path_.c_str(), W_OK) != 0 || immutable_; }

 private:
  void SetImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
    }
    if (fd >= 0) ::close(fd);
  }

  std::filesystem::path path_;
  bool folder_;
  bool immutable_ = false;
};

}  // namespace mirabex::test
