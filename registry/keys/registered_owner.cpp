#include "registry/keys/registered_owner.h"

#include "registry/api/registry_path.h"

namespace mirabex::registry {

bool WriteRegisteredOwner(RegistryApi& registry, std::string_view keyFullPath, std::string_view owner,
                          std::string_view organization, const FormatComplaint& complain) {
  const bool ownerWritten =
      WriteRegistryString(registry, keyFullPath, "RegisteredOwner", owner, kKeyWow64_64Key, complain);
  const bool organizationWritten =
      WriteRegistryString(registry, keyFullPath, "RegisteredOrganization", organization, kKeyWow64_64Key, complain);
  return ownerWritten && organizationWritten;
}

}  // namespace mirabex::registry
