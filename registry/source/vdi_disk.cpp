// The disk inside a VDI file, read through its block map: a header, a map
// giving each block of the disk its place among the file's blocks (or none,
// for a block never written, which reads as zeros), and the blocks.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "registry/source/external_image.h"

namespace mirabex::registry {
namespace {

constexpr std::size_t kHeaderEnd = 392;  // through the count of blocks allocated
constexpr std::uint32_t kSignature = 0xbeda107f;
constexpr std::uint32_t kFreeBlock = 0xfffffffe;  // this and above: never written, zeros
constexpr std::uint32_t kNormalImage = 1;
constexpr std::uint32_t kFixedImage = 2;

template <typename T>
T LittleEndianAt(const unsigned char* bytes, std::size_t offset) {
  T value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[offset + i]);
  return value;
}

class VdiDisk final : public DiskReader {
 public:
  ~VdiDisk() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::string Open(const std::string& name) {
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) return std::generic_category().message(errno);
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    unsigned char header[kHeaderEnd];
    if (!ReadAt(0, reinterpret_cast<char*>(header), sizeof header)) return "too short for a VDI header";
    if (LittleEndianAt<std::uint32_t>(header, 64) != kSignature) return "not a VDI file";
    if (LittleEndianAt<std::uint16_t>(header, 70) != 1) return "a VDI version other than 1";
    const auto type = LittleEndianAt<std::uint32_t>(header, 76);
    if (type != kNormalImage && type != kFixedImage) return "a differencing or unknown kind of VDI image";
    const auto mapAt = LittleEndianAt<std::uint32_t>(header, 340);
    dataAt_ = LittleEndianAt<std::uint32_t>(header, 344);
    size_ = LittleEndianAt<std::uint64_t>(header, 368);
    blockSize_ = LittleEndianAt<std::uint32_t>(header, 376);
    extra_ = LittleEndianAt<std::uint32_t>(header, 380);
    const auto blocks = LittleEndianAt<std::uint32_t>(header, 384);
    allocated_ = LittleEndianAt<std::uint32_t>(header, 388);
    if (blockSize_ == 0 || size_ > std::uint64_t{blocks} * blockSize_ || mapAt + std::uint64_t{blocks} * 4 > fileSize) {
      return "its header describes blocks that do not fit the file";
    }
    std::vector<unsigned char> map(std::size_t{blocks} * 4);
    if (!ReadAt(mapAt, reinterpret_cast<char*>(map.data()), map.size())) return "its block map cannot be read";
    map_.resize(blocks);
    for (std::size_t block = 0; block < blocks; ++block)
      map_[block] = LittleEndianAt<std::uint32_t>(map.data(), 4 * block);
    return {};
  }

  std::uint64_t Size() const override { return size_; }

  bool Read(std::uint64_t offset, char* into, std::size_t length) override {
    while (length > 0) {
      const std::uint64_t block = offset / blockSize_;
      const std::uint64_t within = offset % blockSize_;
      const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(length, blockSize_ - within));
      if (block >= map_.size()) return false;
      const std::uint32_t stored = map_[block];
      if (stored >= kFreeBlock) {
        std::memset(into, 0, count);
      } else if (stored >= allocated_ ||
                 !ReadAt(dataAt_ + std::uint64_t{stored} * (std::uint64_t{blockSize_} + extra_) + extra_ + within, into,
                         count)) {
        return false;
      }
      offset += count;
      into += count;
      length -= count;
    }
    return true;
  }

 private:
  bool ReadAt(std::uint64_t offset, char* into, std::size_t length) const {
    for (std::size_t read = 0; read < length;) {
      const ssize_t got = ::pread(fd_, into + read, length - read, static_cast<off_t>(offset + read));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      read += static_cast<std::size_t>(got);
    }
    return true;
  }

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t dataAt_ = 0;
  std::uint32_t blockSize_ = 0;
  std::uint32_t extra_ = 0;
  std::uint32_t allocated_ = 0;
  std::vector<std::uint32_t> map_;
};

}  // namespace

std::unique_ptr<DiskReader> OpenVdiDisk(const std::string& file, std::string& error) {
  auto disk = std::make_unique<VdiDisk>();
  if (std::string reason = disk->Open(file); !reason.empty()) {
    error = UnreadableImage(file, reason);
    return nullptr;
  }
  return disk;
}

}  // namespace mirabex::registry
