#include "platform/win32/wmi_key_installer.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/wmi_service.h"

namespace mirabex::platform::win32 {
namespace {

constexpr std::wstring_view kNamespace = L"ROOT\\CIMV2";
constexpr std::wstring_view kActivationClass = L"Win32_WindowsProductActivation";
constexpr std::wstring_view kSetProductKey = L"SetProductKey";

}  // namespace

KeyInstallation WmiKeyInstaller::Install(std::string_view ansiInstallString) {
  KeyInstallation installation;
  WmiService service(kNamespace);
  const std::optional<std::vector<std::wstring>> instances = service.InstancePaths(kActivationClass);
  if (!instances) return installation;
  installation.reached = true;
  const std::vector<MethodArgument> key = {{L"ProductKey", WideFromAnsi(ansiInstallString)}};
  for (const std::wstring& instance : *instances) {
    const MethodOutcome outcome = service.ExecMethod(instance, kActivationClass, kSetProductKey, key);
    // A key the method refuses by its return value is refused all the same.
    installation.accepted.push_back(outcome.called && outcome.returnValue == 0u);
  }
  return installation;
}

}  // namespace mirabex::platform::win32
