// Keys read into a store's arena: they may outlive the store that let go of
// the arena, they mix with keys on the heap, and the arena's room goes back
// with the last of them (the sanitizer build checks that nothing is read
// after that and nothing leaks).

#include "registry/tree/key_arena.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "registry/tree/key_node.h"

namespace mirabex::registry {
namespace {

TEST(KeyArena, KeysOutliveTheStoreThatLetGoOfTheirArenaAndMixWithKeysOnTheHeap) {
  // More keys than one stretch holds, so that later ones come from large pages.
  constexpr int kKeys = 30'000;
  KeyArena::Held arena = KeyArena::Make();
  auto root = std::make_unique<KeyNode>("", nullptr);
  root->ReserveChildren(kKeys);
  for (int i = 0; i < kKeys; ++i) root->AppendChild(KeyNode::InArena(*arena, "key " + std::to_string(i), nullptr));
  root->SortChildren();
  KeyNode& read = *root->FindChild("KEY 29999");
  read.GetOrAddChild("added", nullptr).GetOrAddChild("below", nullptr);
  arena.reset();

  EXPECT_EQ(root->Children().size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(read.FindChild("added")->FindChild("below")->Path(), "key 29999\\added\\below");
  std::unique_ptr<KeyNode> taken = std::move(root->TakeChildren().front());
  root.reset();
  EXPECT_EQ(taken->Name(), "key 0");
}

}  // namespace
}  // namespace mirabex::registry
