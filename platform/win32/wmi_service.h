#pragma once

// The local management service (WMI) through its COM interfaces: connect to
// a namespace with impersonation, list the instances of a class, and run a
// method on one of them. Every failure comes back in the result.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirabex::platform::win32 {

// An in-parameter of a method: a text, or a 32-bit number.
struct MethodArgument {
  std::wstring name;
  std::variant<std::wstring, std::uint32_t> value;
};

struct MethodOutcome {
  bool called = false;                         // the service ran the method without an error
  std::optional<std::uint32_t> returnValue;    // its ReturnValue, where it gave one
  std::map<std::wstring, std::wstring> texts;  // its text out-parameters
};

class WmiService {
 public:
  // Connects to the namespace (as L"ROOT\\CIMV2") on this machine.
  explicit WmiService(std::wstring_view nameSpace);
  ~WmiService();
  WmiService(const WmiService&) = delete;
  WmiService& operator=(const WmiService&) = delete;

  bool Connected() const;

  // The object paths of the class's instances, in the order the service
  // gives them; none when the query fails.
  std::optional<std::vector<std::wstring>> InstancePaths(std::wstring_view className);

  // Runs the class's method on the object at `objectPath` (or on the class
  // itself, for a static method, when the path is the class name).
  MethodOutcome ExecMethod(std::wstring_view objectPath, std::wstring_view className, std::wstring_view method,
                           const std::vector<MethodArgument>& arguments);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace mirabex::platform::win32
