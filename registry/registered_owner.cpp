#include "registry/registered_owner.h"

#include "registry/registry_path.h"

namespace mirabex::registry {

bool WriteRegisteredOwner(RegistryApi& registry, std::string_view keyFullPath, std::string_view owner,
                          std::string_view organization) {
  const bool ownerWritten = WriteRegistryString(registry, keyFullPath, "RegisteredOwner", owner, KEY_WOW64_64KEY);
  const bool organizationWritten =
      WriteRegistryString(registry, keyFullPath, "RegisteredOrganization", organization, KEY_WOW64_64KEY);
  return ownerWritten && organizationWritten;
}

}  // namespace mirabex::registry
