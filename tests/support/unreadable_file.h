#pragma once

#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace mirabex::test {

// A file the current user cannot read, even as root: without permission
// bits, and with root's power to read any file set aside on this thread
// while it lasts (as it is for a user without sudo). Made readable again
// when the test ends.
class UnreadableFile {
 public:
  explicit UnreadableFile(const std::filesystem::path& path) : path_(path) {
    ::chmod(path_.c_str(), 0);
    if (CanOpen() && Capabilities(header_, saved_)) {
      __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
      for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        lowered[capability / 32].effective &= ~(1u << (capability % 32));
      }
      lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
  }
  ~UnreadableFile() {
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    ::chmod(path_.c_str(), 0644);
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  // False where neither took effect, and a test must skip.
  bool Holds() const { return !CanOpen(); }

 private:
  bool CanOpen() const {
    const int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  }
  static bool Capabilities(__user_cap_header_struct& header, __user_cap_data_struct (&data)[2]) {
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
  }

  std::filesystem::path path_;
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

}  // namespace mirabex::test
