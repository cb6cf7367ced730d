#include "registry/hive/hive_kind.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "registry/hive/hive_access.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {
namespace {

const HiveMountPoint kSoftwareHome{kHkeyLocalMachine, "SOFTWARE"};
const HiveMountPoint kSystemHome{kHkeyLocalMachine, "SYSTEM"};
const HiveMountPoint kUserHome{kHkeyCurrentUser, ""};

bool HoldsPath(hive_h* hive, std::initializer_list<const char*> names) {
  hive_node_h node = hivex_root(hive);
  for (const char* name : names) {
    node = node != 0 ? hivex_node_get_child(hive, node, name) : 0;
  }
  return node != 0;
}

// "ControlSet001" and its siblings.
bool IsControlSetName(std::string_view name) {
  constexpr std::string_view kPrefix = "ControlSet";
  return name.size() == kPrefix.size() + 3 && NamesEqual(name.substr(0, kPrefix.size()), kPrefix) &&
         std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool HoldsControlSets(hive_h* hive) {
  if (!HoldsPath(hive, {"Select"})) return false;
  const hive_node_h root = hivex_root(hive);
  const Malloced<hive_node_h> children(root != 0 ? hivex_node_children(hive, root) : nullptr);
  if (!children) return false;
  for (const hive_node_h* child = children.get(); *child != 0; ++child) {
    const Malloced<char> name(hivex_node_name(hive, *child));
    if (name && IsControlSetName(name.get())) return true;
  }
  return false;
}

}  // namespace

std::optional<HiveMountPoint> HomeOfHive(hive_h* hive, const std::filesystem::path& file) {
  if (HoldsPath(hive, {"Microsoft", "Windows NT", "CurrentVersion"})) return kSoftwareHome;
  if (HoldsControlSets(hive)) return kSystemHome;
  const std::string name = file.filename().string();
  if (NamesEqual(name, "SOFTWARE")) return kSoftwareHome;
  if (NamesEqual(name, "SYSTEM")) return kSystemHome;
  if (NamesEqual(name, "NTUSER.DAT")) return kUserHome;
  return std::nullopt;
}

}  // namespace mirabex::registry
