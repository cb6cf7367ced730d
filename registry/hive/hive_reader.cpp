#include "registry/hive/hive_reader.h"

#include <algorithm>
#include <cstdlib>

#include "registry/hive/logged_hive.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

// What a key, a value and an entry of a list cost at least in the file: a
// loaded tree may use about twice the file's size, which no sound hive comes
// near, but a hive whose cells are linked in loops quickly would.
constexpr std::uint64_t kKeyCost = 64;
constexpr std::uint64_t kValueCost = 24;
constexpr std::uint64_t kEntryCost = 4;
constexpr std::uint64_t kBudgetSlack = 1 << 20;

// No two records start within fewer bytes of each other.
constexpr std::uint64_t kCellAlignment = 4;

}  // namespace

HiveReader::HiveReader(const fs::path& file, RegistryStore* owner)
    : path_(file),
      owner_(owner),
      file_(OpenHiveWithLogs(file, recovery_)),
      regf_(ReaderOfFile()),
      pages_(PagesOfFile()) {
  Start();
}

HiveReader::HiveReader(std::unique_ptr<HiveFile> bytes, RegistryStore* owner, HiveRecovery recovery)
    : owner_(owner),
      recovery_(std::move(recovery)),
      file_(std::move(bytes)),
      regf_(ReaderOfFile()),
      pages_(PagesOfFile()) {
  Start();
}

void HiveReader::Start() {
  check_ = CheckRegf(file_->Bytes());
  budget_ = kBudgetSlack;
  Cover(0);
}

// Its header is read at once: the reader and the check start from it. A
// cell is read only from a sound page.
RegfReader HiveReader::ReaderOfFile() {
  file_->Load(0, std::min<std::uint64_t>(file_->Bytes().size(), kRegfHeaderSize));
  return RegfReader(file_->Bytes(),
                    [this](std::uint64_t offset, std::uint64_t length) { return Readable(offset, length); });
}

// The bytes around those asked for that are both present and in sound pages.
// Bytes read once stay readable for reading them again, even once the file
// changed, which makes Load refuse.
std::optional<RegfReader::Window> HiveReader::Readable(std::uint64_t offset, std::uint64_t length) {
  const bool present = (readingAgain_ && file_->Present(offset, length)) || file_->Load(offset, length);
  if (!present || !pages_.Sound(offset)) return std::nullopt;
  const auto [presentFrom, presentTo] = file_->PresentAround(offset, length);
  const auto [soundFrom, soundTo] = pages_.SoundAround(offset, presentFrom, presentTo);
  return RegfReader::Window{soundFrom, soundTo};
}

RegfPages HiveReader::PagesOfFile() {
  return RegfPages(file_->Bytes().size(), RegfPagesEnd(file_->Bytes()),
                   [this](std::uint64_t offset, std::size_t length) -> std::optional<std::string_view> {
                     if (!file_->Load(offset, length)) return std::nullopt;
                     return file_->Bytes().substr(static_cast<std::size_t>(offset), length);
                   });
}

void HiveReader::Remap() {
  const std::uint64_t covered = file_->Bytes().size();
  retired_.push_back(std::move(file_));
  file_ = std::make_unique<HiveFile>(path_);
  regf_ = ReaderOfFile();
  pages_ = PagesOfFile();
  Cover(covered);
}

// The budget and the map of the keys met grow with the file, which grows as
// it is written: records beyond its old end must still be read.
void HiveReader::Cover(std::uint64_t covered) {
  const std::uint64_t size = file_->Bytes().size();
  if (size <= covered) return;
  budget_ += 2 * (size - covered);
  const auto words = static_cast<std::size_t>(size / kCellAlignment / 64) + 1;
  // Zeroed pages of the system's, so that only the parts of the hive that are read cost memory.
  std::unique_ptr<std::uint64_t, void (*)(void*)> seen{
      static_cast<std::uint64_t*>(std::calloc(words, sizeof(std::uint64_t))), std::free};
  if (!seen) return;
  if (seen_) std::copy(seen_.get(), seen_.get() + seenWords_, seen.get());
  seen_ = std::move(seen);
  seenWords_ = words;
}

std::unique_ptr<KeyNode> HiveReader::Root(std::string& damage) {
  root_ = regf_.Root();
  std::optional<std::string> rootName = regf_.KeyName(root_);
  if (!rootName || !Sighted(root_)) {
    damage = "its root key cannot be read";
    return nullptr;
  }
  return Unfilled(std::move(*rootName), root_);
}

std::unique_ptr<KeyNode> HiveReader::Unfilled(std::string name, std::uint64_t record) {
  auto key = KeyNode::InArena(*arena_, std::move(name), owner_);
  key->storeRef = record;
  key->LeaveUnfilled();
  return key;
}

std::size_t HiveReader::DepthOf(const KeyNode& key) const {
  std::size_t depth = 0;
  for (const KeyNode* above = &key; above->Parent() && above->Owner() == owner_ && above->storeRef != root_;
       above = above->Parent()) {
    ++depth;
  }
  return depth;
}

bool HiveReader::Sighted(std::uint64_t record) {
  const std::uint64_t index = record / kCellAlignment;
  const std::uint64_t bit = std::uint64_t{1} << (index % 64);
  if (!seen_ || index / 64 >= seenWords_ || (seen_.get()[index / 64] & bit) != 0) return false;
  seen_.get()[index / 64] |= bit;
  return true;
}

// What is read again was paid for when it was first read, and its room given back since.
bool HiveReader::Charge(std::uint64_t cost) {
  if (readingAgain_) return true;
  overBudget_ = overBudget_ || cost > budget_;
  if (!overBudget_) budget_ -= cost;
  return !overBudget_;
}

void HiveReader::Unreadable(const RegfRefusal& why) {
  if (readingAgain_) return;
  if (unreadable_++ == 0) firstRefusal_ = why;
}

// Every byte is charged before it is copied, so that what a hive makes the
// program hold stays within its budget, however its records point.
bool HiveReader::ReadValues(std::uint64_t record, std::vector<RegistryValue>& values) {
  const std::optional<std::vector<std::uint64_t>> listed = regf_.Values(record);
  if (!listed) {
    Unreadable(regf_.Refusal());
    return true;
  }
  if (!Charge(kEntryCost * listed->size())) return false;
  values.reserve(listed->size());
  const auto mayHold = [this](std::uint64_t bytes) { return Charge(kValueCost + bytes); };
  for (std::uint64_t offset : *listed) {
    if (std::optional<RegistryValue> value = regf_.Value(offset, mayHold)) {
      values.push_back(std::move(*value));
    } else if (overBudget_) {
      return false;
    } else {
      Unreadable(regf_.Refusal());
    }
  }
  return true;
}

void HiveReader::Fill(KeyNode& key) {
  if (overBudget_) return;
  const std::uint64_t record = key.storeRef;
  std::vector<RegistryValue> values;
  if (!ReadValues(record, values)) return;
  key.Values() = std::move(values);

  const std::optional<std::vector<std::uint64_t>> children = regf_.SubKeys(record);
  if (!children) {
    Unreadable(regf_.Refusal());
    return;
  }
  // Lists shared by many keys are read once for each.
  if (!Charge(kEntryCost * children->size())) return;
  const std::size_t depth = DepthOf(key);
  key.ReserveChildren(children->size());
  for (std::uint64_t child : *children) {
    if (depth + 1 > kMaxKeyDepth) {
      ++tooDeep_;
      continue;
    }
    std::optional<std::string> name = regf_.KeyName(child);
    // A key met a second time is a loop in the hive's lists.
    if (!name) {
      Unreadable(regf_.Refusal());
      continue;
    }
    if (!IsReachableKeyName(*name) || !Sighted(child)) {
      Unreadable({});
      continue;
    }
    if (!Charge(kKeyCost + name->size())) break;
    key.AppendChild(Unfilled(std::move(*name), child));
  }
  // A sound hive lists them sorted already; a damaged one may not.
  key.SortChildren();
}

void HiveReader::ReadValuesAgain(KeyNode& key) {
  readingAgain_ = true;
  std::vector<RegistryValue> values;
  ReadValues(key.storeRef, values);
  readingAgain_ = false;
  key.Values() = std::move(values);
}

std::string HiveReader::Damage() const {
  if (overBudget_) return "it holds more keys and values than its size allows";
  std::string damage = PageDamage();
  if (unreadable_ > 0) {
    if (!damage.empty()) damage += "; ";
    damage +=
        std::to_string(unreadable_) + (unreadable_ == 1 ? " key or value" : " keys or values") + " could not be read";
    if (firstRefusal_) damage += " (the first: " + firstRefusal_.Text() + ")";
  }
  if (tooDeep_ > 0) {
    if (!damage.empty()) damage += "; ";
    damage += std::to_string(tooDeep_) + (tooDeep_ == 1 ? " key lies" : " keys lie") + " deeper than the " +
              std::to_string(kMaxKeyDepth) + " levels Windows nests keys, and " + (tooDeep_ == 1 ? "was" : "were") +
              " left out with all below";
  }
  return damage;
}

void HiveReader::ReadWhole(const KeyNode& root) {
  pages_.CheckEvery();
  std::vector<const KeyNode*> pending{&root};
  while (!pending.empty()) {
    const KeyNode* key = pending.back();
    pending.pop_back();
    for (const auto& child : key->Children()) pending.push_back(child.get());
  }
}

}  // namespace mirabex::registry
