#include "registry/text/text_file_store.h"

#include <system_error>

#include "files/file_replace.h"
#include "files/path_text.h"
#include "registry/text/text_registry_writer.h"
#include "registry/text/wine_server_state.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

std::string WineRunning(const fs::path& file) {
  return files::PathText(file) +
         ": the Wine of this prefix is running, and would write its own registry over the change";
}

}  // namespace

TextFileStore::TextFileStore(fs::path file, const LoadedRegistry& registry,
                             std::unique_ptr<TextRegistryDialect> dialect, files::ContentDigest loaded)
    : file_(std::move(file)), registry_(registry), dialect_(std::move(dialect)), loaded_(loaded) {}

std::string TextFileStore::Mount(std::unique_ptr<TextFileStore> store, TextRegistryDocument document,
                                 LoadedRegistry& registry) {
  TextFileStore& kept = static_cast<TextFileStore&>(registry.AddStore(std::move(store)));
  kept.document_ = std::move(document);
  for (const auto& [root, key] : kept.document_.index.roots) {
    if (std::string error = registry.Mount(root, "", kept.tree_.LazyRoot(key, &kept)); !error.empty()) return error;
    kept.tree_.Mounted(key, registry.Root(root));
  }
  return {};
}

bool TextFileStore::Writable() const {
  return tree_.Damage().empty() && files::CanReplace(file_) && !WineIsRunning();
}

std::string TextFileStore::NeverWrittenReason() const {
  return tree_.Damage().empty() ? std::string() : Name() + ": " + Damage();
}

std::string TextFileStore::Damage() const {
  return tree_.Damage().empty() ? std::string()
                                : "damaged file (" + tree_.Damage() + "); the key that holds it is read without it, "
                                  "and the file is read-only";
}

bool TextFileStore::WineIsRunning() const {
  if (dialect_->Format() != TextRegistryFormat::Wine) return false;
  std::error_code ignored;
  return IsWineServerRunning(fs::absolute(file_, ignored).parent_path());
}

Status TextFileStore::Commit(const KeyNode&) {
  if (!Writable()) {
    failure_ =
        WineIsRunning() ? WineRunning(file_) : files::PathText(file_) + ": the file or its folder cannot be written";
    return kErrorAccessDenied;
  }
  WrittenRegistryText written = WriteRegistryText(document_, *dialect_, registry_, tree_, *this);
  // Wine is asked again with the file locked: it may have started meanwhile.
  const files::ReplaceRules rules{loaded_, true,
                                  [this] { return WineIsRunning() ? WineRunning(file_) : std::string(); }};
  const files::FileReplaceResult replaced = files::ReplaceFileWithBytes(file_, written.bytes, rules);
  if (!replaced.ok) {
    failure_ = replaced.error;
    return kErrorWriteFault;
  }
  KeepNewSections(document_, std::move(written.newSections));
  loaded_ = replaced.written;
  failure_.clear();
  return kErrorSuccess;
}

}  // namespace mirabex::registry
