#include "registry/tree/key_arena.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace mirabex::registry {
namespace {

constexpr std::size_t kStretch = files::ReservedMemory::kLargePageSize;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

// Under the address sanitizer, room not in use is poisoned, so that a key
// read after it was deleted is caught as on the heap.
void Poison(void* room, std::size_t size, bool poisoned) {
#if defined(__SANITIZE_ADDRESS__)
  if (poisoned) {
    __asan_poison_memory_region(room, size);
  } else {
    __asan_unpoison_memory_region(room, size);
  }
#else
  (void)room;
  (void)size;
  (void)poisoned;
#endif
}

// And the stretches in use are searched for pointers, as the heap is, so
// that what keys hold is not taken for leaked.
void Watch(files::ReservedMemory& stretch, bool watched) {
  Poison(stretch.Data(), stretch.Size(), watched);
#if defined(__SANITIZE_ADDRESS__)
  if (watched) {
    __lsan_register_root_region(stretch.Data(), stretch.Size());
  } else {
    __lsan_unregister_root_region(stretch.Data(), stretch.Size());
  }
#endif
}

}  // namespace

KeyArena::Held KeyArena::Make() { return Held(new KeyArena); }

void KeyArena::LetGo::operator()(KeyArena* arena) const {
  arena->kept_ = false;
  arena->EndIfUnused();
}

KeyArena::~KeyArena() {
  for (files::ReservedMemory& stretch : stretches_) Watch(stretch, false);
}

void* KeyArena::Take(std::size_t size) {
  size = (size + kAlignment - 1) / kAlignment * kAlignment;
  if (size > kStretch) return nullptr;
  if (static_cast<std::size_t>(end_ - next_) < size) {
    files::ReservedMemory stretch(kStretch);
    if (!stretch.Data()) return nullptr;
    // A store that fills a second stretch reads densely.
    if (!stretches_.empty()) stretch.PreferLargePages(0, kStretch);
    Watch(stretch, true);
    next_ = stretch.Data();
    end_ = next_ + stretch.Size();
    stretches_.push_back(std::move(stretch));
  }
  void* room = next_;
  next_ += size;
  Poison(room, size, false);
  return room;
}

// The room itself is reused only once the whole arena ends.
void KeyArena::GiveBack(void* room, std::size_t size) {
  Poison(room, size, true);
  --held_;
  EndIfUnused();
}

void KeyArena::EndIfUnused() {
  if (!kept_ && held_ == 0) delete this;
}

}  // namespace mirabex::registry
