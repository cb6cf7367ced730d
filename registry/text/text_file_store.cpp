#include "registry/text/text_file_store.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "files/file_replace.h"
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

std::string CannotRead(const std::string& reason) { return "cannot be read (" + reason + ")"; }

}  // namespace

std::string ReadRegistryTextFile(const fs::path& file, std::string& bytes, FileStamp& stamp) {
  std::error_code error;
  // Asked first, so that a named pipe is refused rather than waited on.
  const fs::file_status status = fs::status(file, error);
  if (error) return CannotRead(error.message());
  if (!fs::is_regular_file(status)) return "not a regular file";
  if (!CurrentStamp(file, stamp)) return CannotRead("its size is unknown");
  if (stamp.size > kMaxRegistryTextFileSize) {
    return "too large for a registry file (" + std::to_string(stamp.size) + " bytes, at most " +
           std::to_string(kMaxRegistryTextFileSize) + ")";
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return CannotRead(std::generic_category().message(errno));
  bytes.assign(static_cast<std::size_t>(stamp.size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return CannotRead(std::generic_category().message(errno));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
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
