#pragma once

// Bytes written once at their end and then kept, such as a text file read
// whole: in memory of their own (ReservedMemory), which asks for large pages
// once they take a large page or more, and which they move to, twice as
// large, when they outgrow it. Once written they stay where they are, so
// that views into them hold.

#include <cstddef>
#include <string_view>

#include "files/reserved_memory.h"

namespace mirabex::files {

class GrowingBytes {
 public:
  GrowingBytes() = default;
  // Room for `capacity` bytes to begin with.
  explicit GrowingBytes(std::size_t capacity);

  std::string_view View() const { return {room_.Data() + start_, size_ - start_}; }
  bool Empty() const { return size_ == start_; }
  // How many bytes can be written before the room must grow.
  std::size_t Room() const { return room_.Size() - size_; }

  // Where at least `count` more bytes can be written after those held, which
  // Commit then adds; null when the system cannot give the room.
  char* Extend(std::size_t count);
  void Commit(std::size_t count) { size_ += count; }
  // Extend and Commit in one; false when the room cannot be given.
  bool Append(std::string_view bytes);
  // Leaves the first `count` bytes out of the view, without moving the rest.
  void DropFront(std::size_t count) { start_ += count; }

 private:
  bool Reserve(std::size_t capacity);

  ReservedMemory room_;
  std::size_t size_ = 0;
  std::size_t start_ = 0;
};

}  // namespace mirabex::files
