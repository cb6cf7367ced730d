#include "registry/hive/hive_kind.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "registry/tree/key_node.h"

namespace mirabex::registry {
namespace {

const HiveMountPoint kSoftwareHome{kHkeyLocalMachine, "SOFTWARE"};
const HiveMountPoint kSystemHome{kHkeyLocalMachine, "SYSTEM"};
const HiveMountPoint kUserHome{kHkeyCurrentUser, ""};

// The sub key of `key` by that name; nothing when it has none, or when its
// sub keys cannot all be named.
std::optional<std::uint64_t> Child(const RegfReader& hive, std::uint64_t key, std::string_view name) {
  const std::optional<std::vector<std::uint64_t>> children = hive.SubKeys(key);
  if (!children) return std::nullopt;
  for (std::uint64_t child : *children) {
    const std::optional<std::string> childName = hive.KeyName(child);
    if (!childName) return std::nullopt;
    if (NamesEqual(*childName, name)) return child;
  }
  return std::nullopt;
}

bool HoldsPath(const RegfReader& hive, std::initializer_list<std::string_view> names) {
  std::optional<std::uint64_t> key = hive.Root();
  for (std::string_view name : names) {
    if (key) key = Child(hive, *key, name);
  }
  return key.has_value();
}

// "ControlSet001" and its siblings.
bool IsControlSetName(std::string_view name) {
  constexpr std::string_view kPrefix = "ControlSet";
  return name.size() == kPrefix.size() + 3 && NamesEqual(name.substr(0, kPrefix.size()), kPrefix) &&
         std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool HoldsControlSets(const RegfReader& hive) {
  if (!HoldsPath(hive, {"Select"})) return false;
  const std::optional<std::vector<std::uint64_t>> children = hive.SubKeys(hive.Root());
  if (!children) return false;
  return std::any_of(children->begin(), children->end(), [&](std::uint64_t child) {
    const std::optional<std::string> name = hive.KeyName(child);
    return name && IsControlSetName(*name);
  });
}

}  // namespace

std::optional<HiveMountPoint> HomeOfHive(const RegfReader& hive, const std::filesystem::path& file) {
  if (HoldsPath(hive, {"Microsoft", "Windows NT", "CurrentVersion"})) return kSoftwareHome;
  if (HoldsControlSets(hive)) return kSystemHome;
  const std::string name = file.filename().string();
  if (NamesEqual(name, "SOFTWARE")) return kSoftwareHome;
  if (NamesEqual(name, "SYSTEM")) return kSystemHome;
  if (NamesEqual(name, "NTUSER.DAT")) return kUserHome;
  return std::nullopt;
}

}  // namespace mirabex::registry
