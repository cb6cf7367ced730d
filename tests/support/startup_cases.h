#pragma once

// What start-up decides for each system: the table the main window's
// presenter and both toolkits' views are tried on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "presenters/main/form1_design.h"
#include "presenters/main/panel.h"
#include "tests/support/modern_windows.h"
#include "tests/support/windows_systems.h"

namespace mirabex::test {

namespace form1 = presenters::form1;

using presenters::Panel;

inline constexpr const char* kNotFound = "Required version not found";

// A system, and what the main window shows of it when it opens: its boxes
// (ANSI), the two buttons that depend on it, and the panel shown.
struct StartupCase {
  const char* name;
  std::function<void(RegistryBuilder&)> fill;
  Panel shown;
  bool windows98Enabled;  // Command24
  bool changeKeyEnabled;  // Command10
  std::map<std::string_view, std::string> boxes;

  std::unique_ptr<registry::LoadedRegistry> Registry() const {
    RegistryBuilder builder;
    fill(builder);
    return builder.Build();
  }
};

inline const std::map<std::string_view, std::string> kXpBoxes = {
    {form1::kVersionBox, "Microsoft Windows XP"},
    {form1::kKeyBox, kXpKey},
    {form1::kServicePackBox, "Service Pack 3"},
    {form1::kOwnerBox, "Ada Sample"},
    {form1::kOrganizationBox, "Sample Workshop Ltd."},
    {form1::kProductIdBox, "55274-640-1011873-23081"},
    {form1::kWindows98VersionBox, kNotFound},
    {form1::kWindows98KeyBox, kNotFound},
    {form1::kRegisteredUserBox, kNotFound},
    {form1::kRegisteredOrganizationBox, kNotFound},
    {form1::kComputerNameBox, "SAMPLE-PC"},
};

inline std::map<std::string_view, std::string> XpBoxesWith(std::map<std::string_view, std::string> changes) {
  changes.insert(kXpBoxes.begin(), kXpBoxes.end());
  return changes;
}

// Windows 10 or 11 (by its build number), with its key in the format of
// Windows 8 and later.
inline std::function<void(RegistryBuilder&)> ModernWindows(const char* buildNumber) {
  return [buildNumber](RegistryBuilder& b) { AddModernWindows(b, buildNumber); };
}

inline std::map<std::string_view, std::string> ModernBoxes(const char* windowsVersion) {
  return {{form1::kVersionBox, windowsVersion},
          {form1::kKeyBox, std::string(kWindows10Key)},
          {form1::kServicePackBox, "No Service Pack Installed"},
          {form1::kOwnerBox, "Zo\xEB Modern"},
          {form1::kOrganizationBox, ""},
          {form1::kProductIdBox, "00330-80000-00000-AA123"}};
}

inline const StartupCase kStartupCases[] = {
    {"Windows10OffersKeyChange", ModernWindows("19045"), Panel::Windows, false, true, ModernBoxes("Windows 10 Pro")},
    {"Windows11ShowsItsName", ModernWindows("22631"), Panel::Windows, false, true, ModernBoxes("Windows 11 Pro")},
    {"Windows7OffersKeyChangeByItsVersion",
     [](RegistryBuilder& b) {
       AddWindowsXp(b, "Windows 7 Ultimate");
       b.String(kNtKey, "CurrentVersion", "6.1");
     },
     Panel::Windows, false, true, XpBoxesWith({{form1::kVersionBox, "Windows 7 Ultimate"}})},
    {"WindowsXpOffersKeyChange", [](RegistryBuilder& b) { AddWindowsXp(b); }, Panel::Windows, false, true, kXpBoxes},
    // Without its version number a name alone offers nothing.
    {"Windows7NameAloneClosesKeyChange", [](RegistryBuilder& b) { AddWindowsXp(b, "Windows 7 Ultimate"); },
     Panel::Windows, false, false, XpBoxesWith({{form1::kVersionBox, "Windows 7 Ultimate"}})},
    {"VistaNameAloneClosesKeyChange", [](RegistryBuilder& b) { AddWindowsXp(b, "Windows Vista (TM) Business"); },
     Panel::Windows, false, false, XpBoxesWith({{form1::kVersionBox, "Windows Vista (TM) Business"}})},
    {"Windows2000ClosesKeyChange",
     [](RegistryBuilder& b) {
       AddWindowsXp(b, "Microsoft Windows 2000");
       b.String(kNtKey, "CurrentVersion", "5.0");
     },
     Panel::Windows, false, false, XpBoxesWith({{form1::kVersionBox, "Microsoft Windows 2000"}})},
    {"XpNameInOtherCaseClosesKeyChange", [](RegistryBuilder& b) { AddWindowsXp(b, "Microsoft Windows xp"); },
     Panel::Windows, false, false, XpBoxesWith({{form1::kVersionBox, "Microsoft Windows xp"}})},
    {"MissingProductNameClosesKeyChange",
     [](RegistryBuilder& b) {
       b.String(kNtKey, "CSDVersion", "Service Pack 2").String(kWin9xKey, "ProgramFilesDir", "C:\\");
     },
     Panel::Windows,
     false,
     false,
     {{form1::kVersionBox, kNotFound}, {form1::kServicePackBox, "Service Pack 2"}}},
    {"MissingServicePack",
     [](RegistryBuilder& b) {
       b.String(kNtKey, "ProductName", "Microsoft Windows XP").String(kWin9xKey, "ProgramFilesDir", "C:\\");
     },
     Panel::Windows,
     false,
     true,
     {{form1::kVersionBox, "Microsoft Windows XP"},
      {form1::kServicePackBox, "No Service Pack Installed"},
      {form1::kKeyBox, "Could not Read Product Key"},
      {form1::kOwnerBox, kNotFound},
      {form1::kProductIdBox, kNotFound}}},
    {"EmptyServicePackStaysEmpty",
     [](RegistryBuilder& b) {
       AddWindowsXp(b);
       b.String(kNtKey, "CSDVersion", "");
     },
     Panel::Windows, false, true, XpBoxesWith({{form1::kServicePackBox, ""}})},
    {"Windows98ShowsItsPanel",
     [](RegistryBuilder& b) {
       AddWindows98(b);
       // An NT-family key beside it is never read.
       b.String(kNtKey, "ProductName", "Microsoft Windows XP").String(kNtKey, "RegisteredOwner", "Nobody");
     },
     Panel::Windows98,
     true,
     true,
     {{form1::kWindows98VersionBox, "Microsoft Windows 98"},
      {form1::kWindows98KeyBox, "AAAAA-BBBBB-CCCCC-DDDDD-EEEEE"},
      {form1::kRegisteredUserBox, "Bea Sample"},
      {form1::kRegisteredOrganizationBox, "Old Workshop"},
      {form1::kComputerNameBox, "SAMPLE-PC"},
      {form1::kKeyBox, "Could not Read Product Key"},
      {form1::kVersionBox, ""},
      {form1::kOwnerBox, ""},
      {form1::kServicePackBox, ""}}},
};

inline void PrintTo(const StartupCase& startup, std::ostream* out) { *out << startup.name; }

}  // namespace mirabex::test
