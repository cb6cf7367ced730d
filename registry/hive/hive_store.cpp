#include "registry/hive/hive_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <hivex.h>
#include <optional>

#include "files/file_replace.h"
#include "registry/hive/hive_access.h"
#include "registry/hive/hive_kind.h"
#include "registry/hive/regf_format.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

struct HiveCloser {
  void operator()(hive_h* hive) const { hivex_close(hive); }
};
using HiveHandle = std::unique_ptr<hive_h, HiveCloser>;

// One regf file, loaded once. The libhivex handle stays open only while the
// hive may be written, for the commits.
class HiveStore final : public RegistryStore {
 public:
  HiveStore(fs::path file, HiveHandle hive, files::ContentDigest loaded)
      : file_(std::move(file)), hive_(std::move(hive)), loaded_(loaded) {}

  std::string Name() const override { return file_.string(); }
  bool Writable() const override { return hive_ != nullptr; }
  std::string Damage() const override {
    return damage_.empty() ? damage_ : "damaged hive (" + damage_ + "); only its readable part is loaded, read-only";
  }

  hive_h* Hive() const { return hive_.get(); }

  void FinishLoading(bool writable, std::string damage) {
    damage_ = std::move(damage);
    if (!writable || !damage_.empty()) hive_.reset();
  }

  // The values of `key` replace the key's values in the hive, which libhivex
  // writes to a new file that replaces the old one. On failure the hive
  // gets back what it held, so that a later commit does not carry this one;
  // a hive that cannot get it back is written no more.
  Status Commit(const KeyNode& key) override {
    failure_.clear();
    if (!hive_) return Fail(kErrorAccessDenied, "the hive cannot be written");
    const auto node = static_cast<hive_node_h>(key.storeRef);
    const bool namesWritable = std::all_of(key.Values().begin(), key.Values().end(),
                                           [](const RegistryValue& value) { return HivexCanWriteName(value.name); });
    if (!namesWritable) return Fail(kErrorWriteFault, "a value name of the key cannot be stored in a hive");
    const std::optional<std::vector<RegistryValue>> before = ReadHiveValues(hive_.get(), node, file_);
    if (!before) return Fail(kErrorWriteFault, "the key's values cannot be read back from the hive");
    if (WriteHiveValues(hive_.get(), node, key.Values()) && WriteFile()) return kErrorSuccess;
    if (!WriteHiveValues(hive_.get(), node, *before)) hive_.reset();
    if (failure_.empty()) return Fail(kErrorWriteFault, "libhivex cannot store the values");
    return kErrorWriteFault;
  }

  std::string CommitFailure() const override { return failure_; }

 private:
  Status Fail(Status status, const std::string& reason) {
    failure_ = file_.string() + ": " + reason;
    return status;
  }

  // The file is refused when another writer changed it since it was loaded:
  // libhivex would write the hive as loaded over that change.
  bool WriteFile() {
    const files::FileReplaceResult replaced =
        files::ReplaceFile(file_,
                           [this](const fs::path& temporary, std::string& error) {
                             if (hivex_commit(hive_.get(), temporary.c_str(), 0) == 0) return true;
                             error = temporary.string() + ": " + std::strerror(errno);
                             return false;
                           },
                           {loaded_, true, {}});
    if (replaced.ok) loaded_ = replaced.written;
    failure_ = replaced.error;
    return replaced.ok;
  }

  fs::path file_;
  HiveHandle hive_;
  files::ContentDigest loaded_;
  std::string damage_;
  std::string failure_;
};

// The errors by which libhivex refuses a file for what it holds.
bool IsFormatError(int error) { return error == EINVAL || error == ENOTSUP || error == EFAULT || error == ERANGE; }

struct OpenedHive {
  HiveHandle hive;
  std::string error;  // why it cannot be opened at all
};

constexpr std::string_view kCellDamage = "its cells are damaged";

std::string DescribeDamage(const fs::path& file) {
  const std::string found = DescribeRegfDamage(file);
  return found.empty() ? std::string(kCellDamage) : found;
}

// A hive libhivex refuses is refused with what is wrong with it. It is not
// tried again with libhivex's heuristics for damaged hives: they read outside
// the file where a crafted hive points them.
OpenedHive OpenHive(const fs::path& file, bool writable) {
  errno = 0;
  if (hive_h* hive = hivex_open(file.c_str(), writable ? HIVEX_OPEN_WRITE : 0)) return {HiveHandle(hive), {}};
  const int openError = errno;
  if (!IsFormatError(openError)) return {nullptr, std::strerror(openError)};
  return {nullptr, "not a readable hive: " + DescribeDamage(file)};
}

// What is wrong with a hive loaded only in part; empty for a whole one.
std::string DamageOf(const fs::path& file, const std::string& walkDamage) {
  if (walkDamage.empty()) return {};
  const std::string found = DescribeRegfDamage(file);
  return found.empty() ? walkDamage : found + "; " + walkDamage;
}

}  // namespace

std::string MountHiveFile(LoadedRegistry& registry, const fs::path& file, HiveMountPoint mountPoint) {
  const bool writable = files::CanReplace(file);
  // Taken before libhivex reads the file: a change in between makes a later
  // write refuse, never lose it.
  std::string unreadable;
  const std::optional<files::ContentDigest> loaded = files::DigestOfFile(file, unreadable);
  if (!loaded) return unreadable;
  OpenedHive opened = OpenHive(file, writable);
  if (!opened.hive) return file.string() + ": " + opened.error;

  if (mountPoint.root == 0) {
    const std::optional<HiveMountPoint> home = HomeOfHive(opened.hive.get(), file);
    if (!home) {
      return file.string() +
             ": cannot tell which hive this is (it holds neither Microsoft\\Windows NT\\CurrentVersion nor control "
             "sets, and is not named SOFTWARE, SYSTEM or NTUSER.DAT); name its place as ROOT\\PATH=FILE";
    }
    mountPoint = *home;
  }
  auto store = std::make_unique<HiveStore>(file, std::move(opened.hive), *loaded);
  HiveTree tree = ReadHiveTree(store->Hive(), file, store.get());
  if (!tree.root) return file.string() + ": not a readable hive: " + tree.damage;
  store->FinishLoading(writable, DamageOf(file, tree.damage));
  registry.AddStore(std::move(store));
  if (std::string error = registry.Mount(mountPoint.root, mountPoint.path, std::move(tree.root)); !error.empty()) {
    return file.string() + ": " + error;
  }
  return {};
}

}  // namespace mirabex::registry
