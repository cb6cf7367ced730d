#include "registry/keys/registered_owner.h"

namespace mirabex::registry {

OwnerChange WriteRegisteredOwner(RegistryApi& registry, std::string_view keyFullPath, std::string_view owner,
                                 std::string_view organization, const FormatComplaint& complain) {
  OwnerChange change{true, {}};
  const auto write = [&](std::string_view name, std::string_view text) {
    if (WriteRegistryString(registry, keyFullPath, name, text, kKeyWow64_64Key, complain)) return;
    change.written = false;
    if (change.failure.empty()) change.failure = registry.WriteFailure();
  };
  write("RegisteredOwner", owner);
  write("RegisteredOrganization", organization);
  return change;
}

}  // namespace mirabex::registry
