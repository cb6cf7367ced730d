#include "registry/text/text_file_store.h"

#include <system_error>

#include "files/file_replace.h"
#include "files/whole_file.h"
#include "registry/text/text_registry_writer.h"
#include "registry/text/wine_server_state.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

bool CurrentStamp(const fs::path& file, FileStamp& stamp) {
  std::error_code sizeError;
  std::error_code timeError;
  stamp.size = fs::file_size(file, sizeError);
  stamp.modified = fs::last_write_time(file, timeError).time_since_epoch().count();
  return !sizeError && !timeError;
}

}  // namespace

std::string ReadRegistryTextFile(const fs::path& file, std::string& bytes, FileStamp& stamp) {
  files::FileContent read = files::ReadWholeFile(file, kMaxRegistryTextFileSize);
  if (!read.ok) return read.error;
  if (!CurrentStamp(file, stamp)) return "cannot be read (its size is unknown)";
  bytes = std::move(read.bytes);
  return {};
}

TextFileStore::TextFileStore(fs::path file, const LoadedRegistry& registry,
                             std::unique_ptr<TextRegistryDialect> dialect, FileStamp stamp)
    : file_(std::move(file)), registry_(registry), dialect_(std::move(dialect)), stamp_(stamp) {}

bool TextFileStore::Writable() const {
  if (!files::CanReplace(file_)) return false;
  if (dialect_->Format() != TextRegistryFormat::Wine) return true;
  std::error_code ignored;
  return !IsWineServerRunning(fs::absolute(file_, ignored).parent_path());
}

Status TextFileStore::Commit(const KeyNode&) {
  if (!Writable()) return kErrorAccessDenied;
  FileStamp current;
  if (!CurrentStamp(file_, current) || current != stamp_) return kErrorWriteFault;
  WrittenRegistryText written = WriteRegistryText(document_, *dialect_, registry_, *this);
  if (!files::KeepOriginalOnce(file_).ok || !files::ReplaceFileWithBytes(file_, written.bytes).ok) return kErrorWriteFault;
  for (TextSection& section : written.newSections) document_.sections.push_back(std::move(section));
  CurrentStamp(file_, stamp_);
  return kErrorSuccess;
}

}  // namespace mirabex::registry
