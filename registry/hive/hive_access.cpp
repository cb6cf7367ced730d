#include "registry/hive/hive_access.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <unordered_set>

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

std::optional<std::string> KeyName(hive_h* hive, hive_node_h node, const fs::path& file) {
  if (Malloced<char> name{hivex_node_name(hive, node)})
    return NameOfLength(name.get(), hivex_node_name_len(hive, node));
  return ReadRegfRecordName(file, node, RegfRecord::Key);
}

std::optional<RegistryValue> ReadValue(hive_h* hive, hive_value_h value, const fs::path& file) {
  std::optional<std::string> name;
  if (Malloced<char> key{hivex_value_key(hive, value)}) {
    name = NameOfLength(key.get(), hivex_value_key_len(hive, value));
  } else {
    name = ReadRegfRecordName(file, value, RegfRecord::Value);
  }
  hive_type type{};
  std::size_t length = 0;
  const Malloced<char> data{name ? hivex_value_value(hive, value, &type, &length) : nullptr};
  if (!data) return std::nullopt;
  return RegistryValue{std::move(*name), StoredType(type), {data.get(), data.get() + length}, {}};
}

std::vector<RegistryValue> ReadValues(hive_h* hive, hive_node_h node, const fs::path& file, std::size_t& unreadable) {
  const Malloced<hive_value_h> handles{hivex_node_values(hive, node)};
  if (!handles) {
    ++unreadable;
    return {};
  }
  std::vector<RegistryValue> values;
  for (const hive_value_h* handle = handles.get(); *handle != 0; ++handle) {
    if (std::optional<RegistryValue> value = ReadValue(hive, *handle, file)) {
      values.push_back(std::move(*value));
    } else {
      ++unreadable;
    }
  }
  return values;
}

class TreeReader {
 public:
  TreeReader(hive_h* hive, const fs::path& file, RegistryStore* owner) : hive_(hive), file_(file), owner_(owner) {
    std::error_code error;
    budget_ = 2 * fs::file_size(file, error) + kBudgetSlack;
  }

  HiveTree Read() {
    const hive_node_h rootNode = hivex_root(hive_);
    std::optional<std::string> rootName = rootNode != 0 ? KeyName(hive_, rootNode, file_) : std::nullopt;
    if (!rootName) return {nullptr, "its root key cannot be read"};
    auto root = std::make_unique<KeyNode>(std::move(*rootName), owner_);
    root->storeRef = rootNode;
    seen_.insert(rootNode);
    std::vector<Pending> pending{{rootNode, root.get(), 0}};
    while (!pending.empty() && !overBudget_) {
      const Pending next = pending.back();
      pending.pop_back();
      ReadKey(next, pending);
    }
    return {std::move(root), Damage()};
  }

 private:
  struct Pending {
    hive_node_h node;
    KeyNode* key;
    std::size_t depth;
  };

  bool Charge(std::uint64_t cost) {
    overBudget_ = overBudget_ || cost > budget_;
    if (!overBudget_) budget_ -= cost;
    return !overBudget_;
  }

  void ReadKey(const Pending& key, std::vector<Pending>& pending) {
    std::vector<RegistryValue> values = ReadValues(hive_, key.node, file_, unreadable_);
    for (const RegistryValue& value : values) {
      if (!Charge(kValueCost + value.name.size() + value.data.size())) return;
    }
    key.key->Values() = std::move(values);

    const Malloced<hive_node_h> children{hivex_node_children(hive_, key.node)};
    if (!children) {
      ++unreadable_;
      return;
    }
    for (const hive_node_h* child = children.get(); *child != 0; ++child) {
      std::optional<std::string> name = KeyName(hive_, *child, file_);
      if (key.depth + 1 > kMaxKeyDepth) {
        ++tooDeep_;
        continue;
      }
      // A key met a second time is a loop in the hive's lists.
      if (!name || !IsReachableKeyName(*name) || !seen_.insert(*child).second) {
        ++unreadable_;
        continue;
      }
      if (!Charge(kKeyCost + name->size())) return;
      KeyNode& added = key.key->AddChild(std::make_unique<KeyNode>(std::move(*name), owner_));
      added.storeRef = *child;
      pending.push_back({*child, &added, key.depth + 1});
    }
  }

  std::string Damage() const {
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

  hive_h* hive_;
  const fs::path& file_;
  RegistryStore* owner_;
  std::uint64_t budget_ = 0;
  bool overBudget_ = false;
  std::size_t unreadable_ = 0;
  std::size_t tooDeep_ = 0;  // keys left out, each with everything below it
  std::unordered_set<hive_node_h> seen_;
};

}  // namespace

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

HiveTree ReadHiveTree(hive_h* hive, const fs::path& file, RegistryStore* owner) {
  return TreeReader(hive, file, owner).Read();
}

std::optional<std::vector<RegistryValue>> ReadHiveValues(hive_h* hive, hive_node_h node, const fs::path& file) {
  std::size_t unreadable = 0;
  std::vector<RegistryValue> values = ReadValues(hive, node, file, unreadable);
  if (unreadable > 0) return std::nullopt;
  return values;
}

}  // namespace mirabex::registry
