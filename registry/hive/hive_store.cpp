#include "registry/hive/hive_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <hivex.h>
#include <optional>
#include <system_error>
#include <unistd.h>

#include "files/file_replace.h"
#include "registry/hive/file_stamp.h"
#include "registry/hive/hive_access.h"
#include "registry/hive/hive_kind.h"
#include "registry/hive/hive_reader.h"
#include "registry/hive/logged_hive.h"
#include "registry/hive/transaction_log.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

struct HiveCloser {
  void operator()(hive_h* hive) const { hivex_close(hive); }
};
using HiveHandle = std::unique_ptr<hive_h, HiveCloser>;

// A hive this small is read whole when it opens, so that any damage in it is
// known, and warned of, at once. A larger one is read as its keys are used,
// and becomes read-only from the moment damage is met.
constexpr std::uintmax_t kReadWholeUpTo = 4 << 20;

// What is wrong with a hive read only in part; empty for a whole one.
std::string DamageOf(const std::string& fileDamage, const std::string& readDamage) {
  if (readDamage.empty()) return {};
  return fileDamage.empty() ? readDamage : fileDamage + "; " + readDamage;
}

// libhivex opens files only: the recovered hive is written to a file of
// its own, marked clean with sequence numbers above every entry of its logs,
// so that Windows reads it as it is and leaves the logs alone. libhivex reads
// the file whole as it opens it for writing, and the file goes at once.
hive_h* OpenRecoveredHive(std::string_view recovered, std::uint32_t highestSequence) {
  std::string hive(recovered);
  MarkHiveClean(hive, highestSequence + 1);
  std::string name = (fs::temp_directory_path() / "mirabex-recovered-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  bool written = true;
  for (std::size_t done = 0; written && done < hive.size();) {
    const ssize_t wrote = ::write(fd, hive.data() + done, hive.size() - done);
    written = wrote > 0 || (wrote < 0 && errno == EINTR);
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
  hive_h* opened = written && ::close(fd) == 0 ? hivex_open(name.c_str(), HIVEX_OPEN_WRITE) : nullptr;
  if (!written) ::close(fd);
  const int error = errno;
  ::unlink(name.c_str());
  errno = error;
  return opened;
}

// One regf file, read as its keys are used from a mapping of the file. The
// first commit opens the hive with libhivex for writing, provided no one
// else has written the file since it was opened; the keys not yet read are
// read from the file it writes, which keeps every record where it was.
class HiveStore final : public RegistryStore {
 public:
  HiveStore(fs::path file, FileStamp opened, std::vector<FileStamp> logsOpened, bool writable)
      : file_(std::move(file)),
        reader_(file_, this),
        opened_(opened),
        logsOpened_(std::move(logsOpened)),
        writable_(writable) {}
  // Never written, for `refusal`.
  HiveStore(fs::path name, std::unique_ptr<HiveFile> bytes, HiveRecovery recovery, std::string refusal)
      : file_(std::move(name)),
        reader_(std::move(bytes), this, std::move(recovery)),
        writable_(false),
        refusal_(std::move(refusal)) {}

  const HiveReader& Reader() const { return reader_; }

  std::string Name() const override { return file_.string(); }
  bool Writable() const override { return writable_ && !reader_.Changed() && reader_.Damage().empty(); }
  std::string NeverWrittenReason() const override { return refusal_.empty() ? refusal_ : Name() + ": " + refusal_; }
  bool ChangedWhileRead() const override { return reader_.Changed(); }
  std::string Damage() const override {
    if (reader_.Changed()) {
      return "changed while it was read; only what was read before is loaded, read-only";
    }
    const std::string damage = DamageOf(reader_.Check().damage, reader_.Damage());
    return damage.empty() ? damage : "damaged hive (" + damage + "); only its readable part is loaded, read-only";
  }

  LogRecovery Recovery() const override {
    LogRecovery recovery;
    for (const fs::path& log : reader_.Recovery().applied) recovery.logsApplied.push_back(log.string());
    recovery.pages = reader_.Recovery().pages;
    recovery.warnings = reader_.Recovery().warnings;
    return recovery;
  }

  std::unique_ptr<KeyNode> Root(std::string& damage) { return reader_.Root(damage); }
  void ReadWhole(const KeyNode& root) { reader_.ReadWhole(root); }
  void Fill(KeyNode& key) override { reader_.Fill(key); }
  bool CanReadValuesAgain(const KeyNode&) const override { return reader_.CanReadValuesAgain(); }
  void ReadValuesAgain(KeyNode& key) override { reader_.ReadValuesAgain(key); }

  // The values of `key` replace the key's values in the hive, which libhivex
  // writes to a new file that replaces the old one. On failure the hive
  // gets back what it held, so that a later commit does not carry this one;
  // a hive that cannot get it back is written no more.
  Status Commit(const KeyNode& key) override {
    failure_.clear();
    if (!Writable()) return Fail(kErrorAccessDenied, refusal_.empty() ? "the hive cannot be written" : refusal_);
    const auto node = static_cast<hive_node_h>(key.storeRef);
    const bool namesWritable = std::all_of(key.Values().begin(), key.Values().end(),
                                           [](const RegistryValue& value) { return HivexCanWriteName(value.name); });
    if (!namesWritable) return Fail(kErrorWriteFault, "a value name of the key cannot be stored in a hive");
    if (!OpenForWriting()) return kErrorWriteFault;
    const std::optional<std::vector<RegistryValue>> before = ReadHiveValues(hive_.get(), node, file_);
    if (!before) return Fail(kErrorWriteFault, "the key's values cannot be read back from the hive");
    if (WriteHiveValues(hive_.get(), node, key.Values()) && WriteFile()) return kErrorSuccess;
    if (!WriteHiveValues(hive_.get(), node, *before)) writable_ = false;
    if (failure_.empty()) return Fail(kErrorWriteFault, "libhivex cannot store the values");
    return kErrorWriteFault;
  }

  std::string CommitFailure() const override { return failure_; }

 private:
  Status Fail(Status status, const std::string& reason) {
    failure_ = file_.string() + ": " + reason;
    return status;
  }

  // The keys not yet read refer to the file as it was opened, and libhivex
  // would write the hive as it reads it now: a file that another writer
  // changed since it was opened is refused. The file's content as read for
  // writing is what the replacement checks again under its lock.
  bool OpenForWriting() {
    if (written_) return true;
    if (!reader_.Recovery().warnings.empty()) {
      Fail(kErrorWriteFault, "it is not written while a transaction log beside it cannot be used (" +
                                 reader_.Recovery().warnings.front() + "): what the log holds would be lost");
      return false;
    }
    errno = 0;
    HiveHandle writing(reader_.Recovery().applied.empty()
                           ? hivex_open(file_.c_str(), HIVEX_OPEN_WRITE)
                           : OpenRecoveredHive(reader_.RecoveredBytes(), reader_.Recovery().highestSequence));
    if (!writing) {
      Fail(kErrorWriteFault, std::string("cannot be opened for writing: ") + std::generic_category().message(errno));
      return false;
    }
    std::string unreadable;
    const std::optional<files::ContentDigest> content = files::DigestOfFile(file_, unreadable);
    if (!content) {
      failure_ = unreadable;
      return false;
    }
    if (StampOf(file_) != opened_) {
      failure_ = files::ChangedSinceReadError(file_);
      return false;
    }
    // A log written since would hold what the hive written now leaves out.
    if (StampsOfLogs(file_) != logsOpened_) {
      Fail(kErrorWriteFault, "its transaction logs changed since it was read; nothing was written");
      return false;
    }
    hive_ = std::move(writing);
    written_ = *content;
    return true;
  }

  bool WriteFile() {
    const files::FileReplaceResult replaced =
        files::ReplaceFile(file_,
                           [this](const fs::path& temporary, std::string& error) {
                             if (hivex_commit(hive_.get(), temporary.c_str(), 0) == 0) return true;
                             error = file_.string() + ": cannot be written: " + std::generic_category().message(errno);
                             return false;
                           },
                           {written_, true, {}});
    if (replaced.ok) {
      written_ = replaced.written;
      reader_.Remap();
    }
    failure_ = replaced.error;
    return replaced.ok;
  }

  fs::path file_;
  HiveHandle hive_;  // open for writing from the first commit on
  HiveReader reader_;
  FileStamp opened_;
  std::vector<FileStamp> logsOpened_;
  bool writable_;
  // The file's content as last read for writing or written; none before the first commit.
  std::optional<files::ContentDigest> written_;
  std::string failure_;
  std::string refusal_;  // why it is never written; empty for a file of its own
};

// Mounts the hive that `store` reads, of `size` bytes.
std::string MountStore(LoadedRegistry& registry, std::unique_ptr<HiveStore> store, const fs::path& file,
                       std::uint64_t size, HiveMountPoint mountPoint) {
  const HiveReader& reader = store->Reader();
  if (reader.OpenError() != 0) return file.string() + ": " + std::generic_category().message(reader.OpenError());
  const auto unreadable = [&file](const std::string& reason) {
    return file.string() + ": not a readable hive: " + reason;
  };
  if (!reader.Check().readable) return unreadable(reader.Check().damage);
  const std::optional<HiveMountPoint> home = mountPoint.root == 0 ? HomeOfHive(reader.Regf(), file) : mountPoint;
  std::string damage;
  std::unique_ptr<KeyNode> root = store->Root(damage);
  if (root && size <= kReadWholeUpTo) store->ReadWhole(*root);
  // A page found damaged while the hive opens is refused as a damaged header
  // is; one found later leaves the store read-only. A cut hive's last page
  // is damaged by the cut.
  if (!reader.PageDamage().empty()) {
    return unreadable(reader.Check().damage.empty() ? reader.PageDamage() : reader.Check().damage);
  }
  if (!home) {
    return file.string() +
           ": cannot tell which hive this is (it holds neither Microsoft\\Windows NT\\CurrentVersion nor control "
           "sets, and is not named SOFTWARE, SYSTEM or NTUSER.DAT); name its place as ROOT\\PATH=FILE";
  }
  mountPoint = *home;
  if (!root) return unreadable(damage);
  registry.AddStore(std::move(store));
  if (std::string error = registry.Mount(mountPoint.root, mountPoint.path, std::move(root)); !error.empty()) {
    return file.string() + ": " + error;
  }
  return {};
}

}  // namespace

std::string MountHiveFile(LoadedRegistry& registry, const fs::path& file, HiveMountPoint mountPoint) {
  // Taken before the file is read: a change in between makes a later write
  // refuse, never lose it.
  const std::optional<FileStamp> stamp = StampOf(file);
  if (!stamp) return file.string() + ": cannot be read";
  auto store = std::make_unique<HiveStore>(file, *stamp, StampsOfLogs(file), files::CanReplace(file));
  return MountStore(registry, std::move(store), file, static_cast<std::uint64_t>(stamp->size), std::move(mountPoint));
}

std::string MountHiveBytes(LoadedRegistry& registry, const std::string& name, std::unique_ptr<HiveFile> bytes,
                           const std::vector<LogReader>& logs, HiveMountPoint mountPoint, std::string refusal) {
  const std::uint64_t size = bytes->Bytes().size();
  HiveRecovery recovery;
  bytes = RecoverWithLogs(std::move(bytes), logs, recovery);
  auto store = std::make_unique<HiveStore>(name, std::move(bytes), std::move(recovery), std::move(refusal));
  return MountStore(registry, std::move(store), name, size, std::move(mountPoint));
}

}  // namespace mirabex::registry
