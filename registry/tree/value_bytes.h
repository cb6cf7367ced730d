#pragma once

// The bytes of a value's data: its own, or a view of bytes that its store
// keeps for as long as its tree (a hive's file as it was read), so that
// reading a value copies nothing. It is built from owned bytes as the
// vector it stands for was, and reads as a span of them. A tree holds one for
// every value it read, so it is kept to a pointer and a size: its own bytes
// lie in a block of their exact size, marked by the size's top bit.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace mirabex::registry {

class ValueBytes {
 public:
  using value_type = std::uint8_t;
  using const_iterator = const std::uint8_t*;
  using iterator = const_iterator;

  ValueBytes() = default;
  // Implicit, as values were built from vectors of their bytes.
  ValueBytes(const std::vector<std::uint8_t>& owned) { Own(owned); }
  ValueBytes(std::initializer_list<std::uint8_t> bytes) { Own(bytes); }
  // Bytes kept elsewhere for longer than any copy of this value.
  static ValueBytes Viewing(std::span<const std::uint8_t> kept) {
    ValueBytes bytes;
    bytes.data_ = kept.data();
    bytes.size_ = kept.size();
    return bytes;
  }
  ValueBytes(const ValueBytes& other) { other.Owns() ? Own(other) : void(Share(other)); }
  ValueBytes(ValueBytes&& other) noexcept : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ValueBytes& operator=(const ValueBytes& other) {
    if (this != &other) *this = ValueBytes(other);
    return *this;
  }
  ValueBytes& operator=(ValueBytes&& other) noexcept {
    if (this != &other) {
      Release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  ~ValueBytes() { Release(); }

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_ & ~kOwnedBit; }
  bool empty() const { return size() == 0; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  std::uint8_t operator[](std::size_t at) const { return data()[at]; }
  operator std::span<const std::uint8_t>() const { return {data(), size()}; }

  friend bool operator==(const ValueBytes& a, const ValueBytes& b) { return std::ranges::equal(a, b); }

 private:
  static constexpr std::size_t kOwnedBit = ~(SIZE_MAX >> 1);

  bool Owns() const { return (size_ & kOwnedBit) != 0; }
  void Share(const ValueBytes& view) {
    data_ = view.data_;
    size_ = view.size_;
  }
  void Own(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    auto* const block = new std::uint8_t[bytes.size()];
    std::memcpy(block, bytes.data(), bytes.size());
    data_ = block;
    size_ = bytes.size() | kOwnedBit;
  }
  void Release() {
    if (Owns()) delete[] data_;
    data_ = nullptr;
    size_ = 0;
  }

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;  // with kOwnedBit where the bytes are its own
};

}  // namespace mirabex::registry
