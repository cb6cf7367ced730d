#include "registry/hive/hive_kind.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace mirabex::registry {
namespace {

const HiveMountPoint kSoftwareHome{kHkeyLocalMachine, "SOFTWARE"};
const HiveMountPoint kSystemHome{kHkeyLocalMachine, "SYSTEM"};
const HiveMountPoint kUserHome{kHkeyCurrentUser, ""};

bool HoldsPath(const KeyNode& root, std::initializer_list<std::string_view> names) {
  const KeyNode* node = &root;
  for (std::string_view name : names) {
    node = node->FindChild(name);
    if (!node) return false;
  }
  return true;
}

// "ControlSet001" and its siblings.
bool IsControlSetName(std::string_view name) {
  constexpr std::string_view kPrefix = "ControlSet";
  return name.size() == kPrefix.size() + 3 && NamesEqual(name.substr(0, kPrefix.size()), kPrefix) &&
         std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool HoldsControlSets(const KeyNode& root) {
  return root.FindChild("Select") && std::any_of(root.Children().begin(), root.Children().end(),
                                                 [](const auto& child) { return IsControlSetName(child->Name()); });
}

}  // namespace

std::optional<HiveMountPoint> HomeOfHive(const KeyNode& hiveRoot, const std::filesystem::path& file) {
  if (HoldsPath(hiveRoot, {"Microsoft", "Windows NT", "CurrentVersion"})) return kSoftwareHome;
  if (HoldsControlSets(hiveRoot)) return kSystemHome;
  const std::string name = file.filename().string();
  if (NamesEqual(name, "SOFTWARE")) return kSoftwareHome;
  if (NamesEqual(name, "SYSTEM")) return kSystemHome;
  if (NamesEqual(name, "NTUSER.DAT")) return kUserHome;
  return std::nullopt;
}

}  // namespace mirabex::registry
