#include "platform/system_key_installer.h"

#ifdef MIRABEX_WMI_KEY_INSTALLER
#include "platform/win32/wmi_key_installer.h"
#endif

namespace mirabex::platform {

std::unique_ptr<KeyInstaller> MakeSystemKeyInstaller() {
#ifdef MIRABEX_WMI_KEY_INSTALLER
  return std::make_unique<win32::WmiKeyInstaller>();
#else
  return nullptr;
#endif
}

}  // namespace mirabex::platform
