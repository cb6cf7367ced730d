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

bool TextFileStore::Writable() const { return files::CanReplace(file_) && !WineIsRunning(); }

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
  WrittenRegistryText written = WriteRegistryText(document_, *dialect_, registry_, *this);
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
