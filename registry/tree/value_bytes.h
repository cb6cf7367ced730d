#pragma once

// The bytes of a value's data: its own, or a view of bytes that its store
// keeps for as long as its tree (a hive's file as it was read), so that
// reading a value copies nothing. It is built from owned bytes as the
// vector it stands for was, and reads as a span of them.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace mirabex::registry {

class ValueBytes {
 public:
  using value_type = std::uint8_t;
  using const_iterator = const std::uint8_t*;
  using iterator = const_iterator;

  ValueBytes() = default;
  // Implicit, as values were built from vectors of their bytes.
  ValueBytes(std::vector<std::uint8_t> owned) : owned_(std::move(owned)) {}
  ValueBytes(std::initializer_list<std::uint8_t> bytes) : owned_(bytes) {}
  // Bytes kept elsewhere for longer than any copy of this value.
  static ValueBytes Viewing(std::span<const std::uint8_t> kept) {
    ValueBytes bytes;
    bytes.view_ = kept.data();
    bytes.viewSize_ = kept.size();
    return bytes;
  }

  const std::uint8_t* data() const { return view_ ? view_ : owned_.data(); }
  std::size_t size() const { return view_ ? viewSize_ : owned_.size(); }
  bool empty() const { return size() == 0; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  std::uint8_t operator[](std::size_t at) const { return data()[at]; }
  operator std::span<const std::uint8_t>() const { return {data(), size()}; }

  // The bytes as a vector of their own, to be changed; a view is copied first.
  std::vector<std::uint8_t>& Owned() {
    if (view_) owned_.assign(begin(), end());
    view_ = nullptr;
    viewSize_ = 0;
    return owned_;
  }

  friend bool operator==(const ValueBytes& a, const ValueBytes& b) { return std::ranges::equal(a, b); }

 private:
  std::vector<std::uint8_t> owned_;
  const std::uint8_t* view_ = nullptr;  // null for bytes of its own
  std::size_t viewSize_ = 0;
};

}  // namespace mirabex::registry
