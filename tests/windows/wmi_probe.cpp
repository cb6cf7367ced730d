// Drives the management-service code on classes Wine has, so that a test can
// see it connect, enumerate and run a method, not only fail:
//   wmi_probe instances NAMESPACE CLASS      prints the instances' number and paths
//   wmi_probe first-instance NAMESPACE CLASS METHOD
//                                            runs the method, without arguments,
//                                            on the class's first instance
//   wmi_probe string-value SUBKEY VALUE      prints StdRegProv's GetStringValue
//                                            of that HKEY_LOCAL_MACHINE value
// A method's ReturnValue and its text out-parameters are printed.
// Exit 0 when the service answered, 1 when it did not, 2 on bad usage.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"
#include "platform/win32/wmi_service.h"

namespace {

using mirabex::platform::win32::AnsiFromWide;
using mirabex::platform::win32::MethodOutcome;
using mirabex::platform::win32::WideFromAnsi;
using mirabex::platform::win32::WmiService;

constexpr std::uint32_t kHkeyLocalMachine = 0x80000002;

int CountInstances(const char* nameSpace, const char* className) {
  WmiService service(WideFromAnsi(nameSpace));
  if (!service.Connected()) return std::puts("not connected"), 1;
  const auto paths = service.InstancePaths(WideFromAnsi(className));
  if (!paths) return std::puts("query failed"), 1;
  std::printf("%zu instances\n", paths->size());
  for (const std::wstring& path : *paths) std::printf("%s\n", AnsiFromWide(path).c_str());
  return 0;
}

void PrintOutcome(const MethodOutcome& outcome) {
  std::printf("ReturnValue %u\n", outcome.returnValue.value_or(0xFFFFFFFFu));
  for (const auto& [name, value] : outcome.texts)
    std::printf("%s %s\n", AnsiFromWide(name).c_str(), AnsiFromWide(value).c_str());
}

int OnFirstInstance(const char* nameSpace, const char* className, const char* method) {
  WmiService service(WideFromAnsi(nameSpace));
  const auto paths = service.InstancePaths(WideFromAnsi(className));
  if (!paths || paths->empty()) return std::puts("no instance"), 1;
  const MethodOutcome outcome = service.ExecMethod(paths->front(), WideFromAnsi(className), WideFromAnsi(method), {});
  if (!outcome.called) return std::puts("not called"), 1;
  PrintOutcome(outcome);
  return 0;
}

int StringValue(const char* subKey, const char* valueName) {
  WmiService service(L"ROOT\\DEFAULT");
  const MethodOutcome outcome = service.ExecMethod(L"StdRegProv", L"StdRegProv", L"GetStringValue",
                                                   {{L"hDefKey", kHkeyLocalMachine},
                                                    {L"sSubKeyName", WideFromAnsi(subKey)},
                                                    {L"sValueName", WideFromAnsi(valueName)}});
  if (!outcome.called) return std::puts("not called"), 1;
  PrintOutcome(outcome);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (argc == 4 && command == "instances") return CountInstances(argv[2], argv[3]);
  if (argc == 5 && command == "first-instance") return OnFirstInstance(argv[2], argv[3], argv[4]);
  if (argc == 4 && command == "string-value") return StringValue(argv[2], argv[3]);
  std::fputs(
      "usage: wmi_probe instances NAMESPACE CLASS | first-instance NAMESPACE CLASS METHOD |\n"
      "       string-value SUBKEY VALUE\n",
      stderr);
  return 2;
}
