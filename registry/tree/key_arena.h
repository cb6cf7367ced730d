#pragma once

// Room for the keys a store reads, taken in stretches of 2 MiB rather than
// key by key from the heap: a walk of a large subtree reads tens of
// thousands of keys, and every fresh page of the heap costs a fault. The
// stretches after the first ask for large pages, so that a store that reads
// a few keys costs only the small pages they take. A tree may outlive the
// store that read it, so the room goes back to the system once the store has
// let go of its arena and the last of its keys is deleted.

#include <cstddef>
#include <memory>
#include <vector>

#include "files/reserved_memory.h"

namespace mirabex::registry {

class KeyArena {
 public:
  struct LetGo {
    void operator()(KeyArena* arena) const;
  };
  // The store's hold on its arena.
  using Held = std::unique_ptr<KeyArena, LetGo>;
  static Held Make();

  KeyArena(const KeyArena&) = delete;
  KeyArena& operator=(const KeyArena&) = delete;

  // Room for `size` bytes, aligned for any object; null where the system has
  // none to give. Once an object is built in it, Hold counts it until
  // GiveBack.
  void* Take(std::size_t size);
  void Hold() { ++held_; }
  void GiveBack(void* room, std::size_t size);

 private:
  KeyArena() = default;
  ~KeyArena();
  void EndIfUnused();

  std::vector<files::ReservedMemory> stretches_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t held_ = 0;
  bool kept_ = true;  // by its store
};

}  // namespace mirabex::registry
