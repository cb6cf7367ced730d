#include "core/key_reports.h"

#include <initializer_list>

#include "core/settings.h"

namespace mirabex::reports {
namespace {

constexpr std::string_view kCopiedCredit = "Copied using Mirabex!";
constexpr std::string_view kEncryptedCredit = "Encrypted Using Mirabex";

std::string JoinLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    if (line != lines.begin()) text += kLineBreak;
    text += *line;
  }
  return text;
}

}  // namespace

std::string WindowsKeyFile(std::string_view key, std::string_view version) {
  return JoinLines({key, "", version, "", kCopiedCredit});
}

std::string OfficeKeyFile(std::string_view productName, std::string_view key) {
  return JoinLines({productName, "", key, "", kCopiedCredit});
}

std::string CopiedKey(std::string_view key) { return std::string(key); }

std::array<std::string, 6> PrintedLines(std::string_view key, std::string_view version) {
  return {std::string(key),
          " ",
          std::string(version),
          " Mirabex",
          " By: " + std::string(settings::kAuthorCredit),
          " E-mail: " + std::string(settings::kSupportEmail)};
}

std::string WindowsEncryptionReport(std::string_view key, std::string_view version) {
  return JoinLines({key, version, kEncryptedCredit});
}

std::string Windows98EncryptionReport(std::string_view version, std::string_view computerName, std::string_view key) {
  const std::string versionLine = "Windows Version: " + std::string(version);
  const std::string nameLine = "Computer Name: " + std::string(computerName);
  const std::string keyLine = "KeyCode Used For Installtion: " + std::string(key);
  return JoinLines({versionLine, nameLine, keyLine});
}

std::string OfficeEncryptionReport(std::string_view productName, std::string_view key) {
  return JoinLines({productName, key, "", kCopiedCredit});
}

}  // namespace mirabex::reports
