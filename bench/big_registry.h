#pragma once

// The big SOFTWARE-like hive of the large-source benchmarks (about 160 MB,
// 300,000 keys, 900,000 values, an Office subtree of 30,000 keys) and its
// .reg export in UTF-8 and UTF-16, the hive padded with empty pages, a hive
// of the same Office subtree with a third of the keys, and the exports of a
// larger such tree, built with python3-hivex the first time they are asked
// for and kept in the build folder for later runs.

#include <filesystem>
#include <string>

namespace mirabex::bench {

struct BigRegistry {
  std::filesystem::path hive;
  // The same Office subtree and Windows keys in a hive of a third of the
  // keys (100,000): what reading them costs must not grow with the rest.
  std::filesystem::path thirdHive;
  // The same keys in a hive about four times the size, the rest empty pages:
  // what opening costs must not grow with it.
  std::filesystem::path paddedHive;
  std::filesystem::path regUtf8;
  std::filesystem::path regUtf16;
  // The exports of the same tree grown to 520,000 keys (about 130 MB in
  // UTF-8), for how the cost of a text source grows with its size.
  std::filesystem::path largeRegUtf8;
  std::filesystem::path largeRegUtf16;
  std::string error;  // why it cannot be had; empty when it can
};

const BigRegistry& TheBigRegistry();

}  // namespace mirabex::bench
