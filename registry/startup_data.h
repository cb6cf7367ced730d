#pragma once

// What the main window shows when it opens: every box of the Windows panel and
// of the Windows 98/ME panel, the two buttons that depend on the system, and
// which panel is visible. The window applies it to its controls; the
// command-line report prints it.

#include <string>

#include "registry/api/registry_path.h"

namespace mirabex::registry {

inline constexpr std::string_view kNtCurrentVersionPath =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr std::string_view kWin9xCurrentVersionPath =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
inline constexpr std::string_view kNoServicePackText = "No Service Pack Installed";
inline constexpr std::string_view kKeyChangeProductName = "Microsoft Windows XP";

enum class Panel { About, Windows, Windows98, Encryption };  // Frame1, Frame2, Frame5, Frame9

struct StartupData {
  // Windows panel Frame2
  std::string text1;               // Windows Version
  std::string text2 = "Unknown!";  // Product Key
  std::string text25;              // Service Pack
  std::string text3;               // Owner
  std::string text4;               // Organization
  std::string text24;              // Product ID
  // Windows 98/ME panel Frame5
  std::string text19;  // Computer Name
  std::string text7;   // Windows Version
  std::string text8;   // Product Key
  std::string text14;  // Registered User
  std::string text15;  // Registered Organization

  bool command24Enabled = true;  // "Windows 98 / ME"
  bool command10Enabled = true;  // "Change Key"
  Panel visiblePanel = Panel::Windows;
};

// Runs the start-up reads. `computerName` fills the computer-name box.
StartupData GatherStartupData(RegistryApi& registry, std::string computerName, const FormatComplaint& complain);

}  // namespace mirabex::registry
