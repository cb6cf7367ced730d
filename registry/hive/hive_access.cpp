#include "registry/hive/hive_access.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "registry/hive/regf_format.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

// What a key and a value cost at least in the file: a loaded tree may use
// about twice the file's size, which no sound hive comes near, but a hive
// whose cells are linked in loops quickly would.
constexpr std::uint64_t kKeyCost = 64;
constexpr std::uint64_t kValueCost = 24;
constexpr std::uint64_t kBudgetSlack = 1 << 20;

static_assert(sizeof(hive_type) == sizeof(std::uint32_t));

// No two records start within fewer bytes of each other.
constexpr std::uint64_t kCellAlignment = 4;

// The type as stored: Windows and its programs use types beyond the enumeration.
std::uint32_t StoredType(const hive_type& type) {
  std::uint32_t stored = 0;
  std::memcpy(&stored, &type, sizeof stored);
  return stored;
}

// libhivex reports the length of a name separately, as it may hold a NUL.
std::string NameOfLength(const char* name, std::size_t reportedLength) {
  return std::string(name, std::max(reportedLength, std::strlen(name)));
}

std::optional<RegistryValue> ReadValue(const NameSource& names, hive_value_h value) {
  std::optional<std::string> name = names.Name(value, RegfRecord::Value);
  hive_type type{};
  std::size_t length = 0;
  const Malloced<char> data{name ? hivex_value_value(names.hive, value, &type, &length) : nullptr};
  if (!data) return std::nullopt;
  return RegistryValue{std::move(*name), StoredType(type), {data.get(), data.get() + length}, {}};
}

std::vector<RegistryValue> ReadValues(const NameSource& names, hive_node_h node, std::size_t& unreadable) {
  const Malloced<hive_value_h> handles{hivex_node_values(names.hive, node)};
  if (!handles) {
    ++unreadable;
    return {};
  }
  std::size_t count = 0;
  while (handles.get()[count] != 0) ++count;
  std::vector<RegistryValue> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (std::optional<RegistryValue> value = ReadValue(names, handles.get()[i])) {
      values.push_back(std::move(*value));
    } else {
      ++unreadable;
    }
  }
  return values;
}

}  // namespace

std::optional<std::string> NameSource::Name(std::uint64_t record, RegfRecord kind) const {
  if (!mapped.empty()) return ReadRegfRecordName(mapped, record, kind);
  const bool key = kind == RegfRecord::Key;
  if (Malloced<char> name{key ? hivex_node_name(hive, record) : hivex_value_key(hive, record)}) {
    return NameOfLength(name.get(), key ? hivex_node_name_len(hive, record) : hivex_value_key_len(hive, record));
  }
  return ReadRegfRecordName(MappedFile(file).Bytes(), record, kind);
}

HiveReader::HiveReader(hive_h* hive, const fs::path& file, RegistryStore* owner)
    : hive_(hive), file_(file), owner_(owner), mapping_(std::make_unique<MappedFile>(file)) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  budget_ = 2 * size + kBudgetSlack;
  // Zeroed pages of the system's, so that only the parts of the hive that are read cost memory.
  seenWords_ = static_cast<std::size_t>(size / kCellAlignment / 64) + 1;
  seen_.reset(static_cast<std::uint64_t*>(std::calloc(seenWords_, sizeof(std::uint64_t))));
}

std::unique_ptr<KeyNode> HiveReader::Root(std::string& damage) {
  root_ = hivex_root(hive_);
  std::optional<std::string> rootName = root_ != 0 ? Names().Name(root_, RegfRecord::Key) : std::nullopt;
  if (!rootName || !Sighted(root_)) {
    damage = "its root key cannot be read";
    return nullptr;
  }
  return Unfilled(std::move(*rootName), root_);
}

std::unique_ptr<KeyNode> HiveReader::Unfilled(std::string name, hive_node_h node) {
  auto key = std::make_unique<KeyNode>(std::move(name), owner_);
  key->storeRef = node;
  key->LeaveUnfilled();
  return key;
}

void HiveReader::Switch(hive_h* hive) {
  hive_ = hive;
  mapping_.reset();
}

NameSource HiveReader::Names() const { return {hive_, mapping_ ? mapping_->Bytes() : std::string_view{}, file_}; }

std::size_t HiveReader::DepthOf(const KeyNode& key) const {
  std::size_t depth = 0;
  for (const KeyNode* above = &key; above->Parent() && above->Owner() == owner_ && above->storeRef != root_;
       above = above->Parent()) {
    ++depth;
  }
  return depth;
}

bool HiveReader::Sighted(hive_node_h node) {
  const std::size_t index = node / kCellAlignment;
  const std::uint64_t bit = std::uint64_t{1} << (index % 64);
  if (!seen_ || index / 64 >= seenWords_ || (seen_.get()[index / 64] & bit) != 0) return false;
  seen_.get()[index / 64] |= bit;
  return true;
}

bool HiveReader::Charge(std::uint64_t cost) {
  overBudget_ = overBudget_ || cost > budget_;
  if (!overBudget_) budget_ -= cost;
  return !overBudget_;
}

void HiveReader::Fill(KeyNode& key) {
  if (overBudget_) return;
  const auto node = static_cast<hive_node_h>(key.storeRef);
  const NameSource names = Names();
  std::vector<RegistryValue> values = ReadValues(names, node, unreadable_);
  for (const RegistryValue& value : values) {
    if (!Charge(kValueCost + value.name.size() + value.data.size())) return;
  }
  key.Values() = std::move(values);

  const Malloced<hive_node_h> children{hivex_node_children(hive_, node)};
  if (!children) {
    ++unreadable_;
    return;
  }
  const std::size_t depth = DepthOf(key);
  for (const hive_node_h* child = children.get(); *child != 0; ++child) {
    if (depth + 1 > kMaxKeyDepth) {
      ++tooDeep_;
      continue;
    }
    std::optional<std::string> name = names.Name(*child, RegfRecord::Key);
    // A key met a second time is a loop in the hive's lists.
    if (!name || !IsReachableKeyName(*name) || !Sighted(*child)) {
      ++unreadable_;
      continue;
    }
    if (!Charge(kKeyCost + name->size())) break;
    key.AppendChild(Unfilled(std::move(*name), *child));
  }
  // A sound hive lists them sorted already; a damaged one may not.
  key.SortChildren();
}

std::string HiveReader::Damage() const {
  if (overBudget_) return "it holds more keys and values than its size allows";
  std::string damage;
  if (unreadable_ > 0) {
    damage =
        std::to_string(unreadable_) + (unreadable_ == 1 ? " key or value" : " keys or values") + " could not be read";
  }
  if (tooDeep_ > 0) {
    if (!damage.empty()) damage += "; ";
    damage += std::to_string(tooDeep_) + (tooDeep_ == 1 ? " key lies" : " keys lie") + " deeper than the " +
              std::to_string(kMaxKeyDepth) + " levels Windows nests keys, and " + (tooDeep_ == 1 ? "was" : "were") +
              " left out with all below";
  }
  return damage;
}

void ReadWholeTree(const KeyNode& root) {
  std::vector<const KeyNode*> pending{&root};
  while (!pending.empty()) {
    const KeyNode* key = pending.back();
    pending.pop_back();
    for (const auto& child : key->Children()) pending.push_back(child.get());
  }
}

// libhivex takes value names as NUL-terminated UTF-8; an unpaired surrogate
// (kept as it is on loading) is no UTF-8 to it.
bool HivexCanWriteName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return false;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (static_cast<unsigned char>(name[i]) == 0xED && static_cast<unsigned char>(name[i + 1]) >= 0xA0) return false;
  }
  return true;
}

bool WriteHiveValues(hive_h* hive, hive_node_h node, const std::vector<RegistryValue>& values) {
  std::vector<hive_set_value> settings(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // libhivex only reads through these pointers.
    settings[i].key = const_cast<char*>(values[i].name.c_str());
    std::memcpy(&settings[i].t, &values[i].type, sizeof settings[i].t);
    settings[i].len = values[i].data.size();
    settings[i].value = reinterpret_cast<char*>(const_cast<std::uint8_t*>(values[i].data.data()));
  }
  return hivex_node_set_values(hive, node, settings.size(), settings.data(), 0) == 0;
}

std::optional<std::vector<RegistryValue>> ReadHiveValues(hive_h* hive, hive_node_h node, const fs::path& file) {
  std::size_t unreadable = 0;
  std::vector<RegistryValue> values = ReadValues(NameSource{hive, {}, file}, node, unreadable);
  if (unreadable > 0) return std::nullopt;
  return values;
}

}  // namespace mirabex::registry
