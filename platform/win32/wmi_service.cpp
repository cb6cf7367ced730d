#include "platform/win32/wmi_service.h"

#include <objbase.h>
#include <wbemcli.h>
#include <windows.h>
#include <wrl/client.h>

namespace mirabex::platform::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// COM on this thread for as long as the connection lives; a thread that has
// it already in another mode keeps it.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

class Bstr {
 public:
  explicit Bstr(std::wstring_view text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(text_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  operator BSTR() const { return text_; }

 private:
  BSTR text_;
};

class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* Address() { return &value_; }
  const VARIANT& operator*() const { return value_; }

 private:
  VARIANT value_;
};

// A null BSTR is an empty text.
std::wstring FromBstr(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

std::optional<std::wstring> TextProperty(IWbemClassObject& object, const wchar_t* name) {
  Variant value;
  if (FAILED(object.Get(name, 0, value.Address(), nullptr, nullptr)) || (*value).vt != VT_BSTR) return std::nullopt;
  return FromBstr((*value).bstrVal);
}

// Sets an in-parameter: a text as a BSTR, a number as the 32-bit integer WMI
// carries unsigned 32-bit values in.
bool PutArgument(IWbemClassObject& parameters, const MethodArgument& argument) {
  VARIANT value;
  VariantInit(&value);
  if (const auto* text = std::get_if<std::wstring>(&argument.value)) {
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
  } else {
    value.vt = VT_I4;
    value.lVal = static_cast<LONG>(std::get<std::uint32_t>(argument.value));
  }
  const bool put = SUCCEEDED(parameters.Put(argument.name.c_str(), 0, &value, 0));
  VariantClear(&value);
  return put;
}

void ReadOutParameters(IWbemClassObject& out, MethodOutcome& outcome) {
  Variant returned;
  if (SUCCEEDED(out.Get(L"ReturnValue", 0, returned.Address(), nullptr, nullptr)) &&
      ((*returned).vt == VT_I4 || (*returned).vt == VT_UI4)) {
    outcome.returnValue = static_cast<std::uint32_t>((*returned).lVal);
  }
  if (FAILED(out.BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY))) return;
  BSTR name = nullptr;
  Variant value;
  while (out.Next(0, &name, value.Address(), nullptr, nullptr) == WBEM_S_NO_ERROR) {
    if ((*value).vt == VT_BSTR) outcome.texts[FromBstr(name)] = FromBstr((*value).bstrVal);
    SysFreeString(name);
    VariantClear(value.Address());
  }
  out.EndEnumeration();
}

}  // namespace

struct WmiService::Connection {
  ComApartment apartment;
  ComPtr<IWbemServices> services;
};

WmiService::WmiService(std::wstring_view nameSpace) : connection_(std::make_unique<Connection>()) {
  if (!connection_->apartment.Usable()) return;
  ComPtr<IWbemLocator> locator;
  if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                              reinterpret_cast<void**>(locator.GetAddressOf())))) {
    return;
  }
  ComPtr<IWbemServices> services;
  if (FAILED(locator->ConnectServer(Bstr(nameSpace), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                    services.GetAddressOf()))) {
    return;
  }
  // The service acts with the caller's own identity, as the moniker's
  // impersonation level asks.
  if (FAILED(CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                               RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE))) {
    return;
  }
  connection_->services = std::move(services);
}

WmiService::~WmiService() = default;

bool WmiService::Connected() const { return connection_->services != nullptr; }

std::optional<std::vector<std::wstring>> WmiService::InstancePaths(std::wstring_view className) {
  if (!Connected()) return std::nullopt;
  ComPtr<IWbemServices>& services = connection_->services;
  // A class the service does not know cannot be queried, even where the
  // service would enumerate it as empty.
  ComPtr<IWbemClassObject> definition;
  if (FAILED(services->GetObject(Bstr(className), 0, nullptr, definition.GetAddressOf(), nullptr))) {
    return std::nullopt;
  }
  ComPtr<IEnumWbemClassObject> instances;
  if (FAILED(
          services->CreateInstanceEnum(Bstr(className), WBEM_FLAG_FORWARD_ONLY, nullptr, instances.GetAddressOf()))) {
    return std::nullopt;
  }
  std::vector<std::wstring> paths;
  for (;;) {
    ComPtr<IWbemClassObject> instance;
    ULONG returned = 0;
    const HRESULT next = instances->Next(static_cast<LONG>(WBEM_INFINITE), 1, instance.GetAddressOf(), &returned);
    if (FAILED(next)) return std::nullopt;
    if (returned == 0) break;
    if (std::optional<std::wstring> path = TextProperty(*instance.Get(), L"__PATH")) paths.push_back(*path);
  }
  return paths;
}

MethodOutcome WmiService::ExecMethod(std::wstring_view objectPath, std::wstring_view className,
                                     std::wstring_view method, const std::vector<MethodArgument>& arguments) {
  MethodOutcome outcome;
  if (!Connected()) return outcome;
  ComPtr<IWbemServices>& services = connection_->services;
  ComPtr<IWbemClassObject> definition;
  if (FAILED(services->GetObject(Bstr(className), 0, nullptr, definition.GetAddressOf(), nullptr))) return outcome;
  const Bstr methodName(method);
  ComPtr<IWbemClassObject> signature;
  if (FAILED(definition->GetMethod(methodName, 0, signature.GetAddressOf(), nullptr))) return outcome;
  ComPtr<IWbemClassObject> in;
  if (signature && FAILED(signature->SpawnInstance(0, in.GetAddressOf()))) return outcome;
  for (const MethodArgument& argument : arguments) {
    if (!in || !PutArgument(*in.Get(), argument)) return outcome;
  }
  ComPtr<IWbemClassObject> out;
  if (FAILED(services->ExecMethod(Bstr(objectPath), methodName, 0, nullptr, in.Get(), out.GetAddressOf(), nullptr))) {
    return outcome;
  }
  outcome.called = true;
  if (out) ReadOutParameters(*out.Get(), outcome);
  return outcome;
}

}  // namespace mirabex::platform::win32
