#include "registry/startup_data.h"

#include <string_view>

#include "registry/keys/product_key_reader.h"
#include "registry/api/registry_path.h"

namespace mirabex::registry {
StartupData GatherStartupData(RegistryApi& registry, std::string computerName, const FormatComplaint& complain) {
  StartupData data;
  data.text19 = std::move(computerName);
  data.text2 = sGetXPCDKey(registry);

  data.text7 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "ProductName", complain);
  data.text8 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "ProductKey", complain);
  data.text14 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "RegisteredOwner", complain);
  data.text15 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "RegisteredOrganization", complain);

  // The family is told only by whether the 98/ME product name can be read.
  if (data.text7 != kReadFailureText) {
    data.visiblePanel = Panel::Windows98;
    return data;
  }
  data.command24Enabled = false;

  data.text24 = ReadRegistryValue(registry, kNtCurrentVersionPath, "ProductID", complain);
  data.text25 = ReadRegistryValue(registry, kNtCurrentVersionPath, "CSDVersion", complain);
  if (data.text25 == kReadFailureText) data.text25 = kNoServicePackText;
  data.text1 = ReadRegistryValue(registry, kNtCurrentVersionPath, "ProductName", complain);
  if (data.text1 != kKeyChangeProductName) data.command10Enabled = false;
  data.text3 = ReadRegistryValue(registry, kNtCurrentVersionPath, "RegisteredOwner", complain);
  data.text4 = ReadRegistryValue(registry, kNtCurrentVersionPath, "RegisteredOrganization", complain);
  return data;
}

}  // namespace mirabex::registry
