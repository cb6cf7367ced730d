#pragma once

// The store of a registry text file: a .reg file or one of a Wine prefix's
// files, its text held whole and its keys read from it as they are first
// used. A commit writes the whole file back in its own format and encoding: a
// one-time copy of the original first, then a new file that replaces the old
// one atomically.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "files/content_digest.h"
#include "registry/text/text_registry_dialect.h"
#include "registry/text/text_registry_document.h"
#include "registry/text/text_registry_tree.h"
#include "registry/tree/loaded_registry.h"

namespace mirabex::registry {

// Larger files are refused: no registry text file comes near it.
inline constexpr std::uintmax_t kMaxRegistryTextFileSize = 512ull * 1024 * 1024;

class TextFileStore final : public RegistryStore {
 public:
  TextFileStore(std::filesystem::path file, const LoadedRegistry& registry,
                std::unique_ptr<TextRegistryDialect> dialect, files::ContentDigest loaded);

  const TextRegistryDialect& Dialect() const { return *dialect_; }

  // Takes the document the file was parsed into, and mounts the trees it
  // names in `registry`, which keeps the store. The reason when a tree
  // cannot be mounted, and then the registry is to be dropped.
  static std::string Mount(std::unique_ptr<TextFileStore> store, TextRegistryDocument document,
                           LoadedRegistry& registry);

  std::string Name() const override { return file_.string(); }

  // False when the file or its folder cannot be written, for a Wine file
  // while that prefix's Wine is running, and once a line of it could not be read.
  bool Writable() const override;
  std::string NeverWrittenReason() const override;
  std::string Damage() const override;
  void Fill(KeyNode& key) override { tree_.Fill(key); }
  bool CanReadValuesAgain(const KeyNode&) const override { return true; }
  void ReadValuesAgain(KeyNode& key) override { tree_.ReadValues(key); }

  // Writes the file back. Refuses (and leaves the file as it is) when the
  // file changed since it was read, which would lose those changes, and
  // while another writer holds it or the prefix's Wine runs.
  Status Commit(const KeyNode& key) override;
  std::string CommitFailure() const override { return failure_; }

 private:
  bool WineIsRunning() const;

  std::filesystem::path file_;
  const LoadedRegistry& registry_;
  std::unique_ptr<TextRegistryDialect> dialect_;
  files::ContentDigest loaded_;
  TextRegistryDocument document_;
  TextRegistryTree tree_{document_, *dialect_};
  std::string failure_;
};

}  // namespace mirabex::registry
