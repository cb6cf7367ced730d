#pragma once

// The texts that the report buttons build from the boxes of the windows, and
// the names of the files they are saved in. Box values go in exactly as they
// stand; lines are separated by CR LF and no text ends with a line break.
// The builders only join bytes, so they serve ANSI and UTF-8 values alike.

#include <array>
#include <string>
#include <string_view>

namespace mirabex::reports {

inline constexpr std::string_view kLineBreak = "\r\n";

inline constexpr std::string_view kWindowsKeyFileName = "Win_Product_KEY.txt";
inline constexpr std::string_view kOfficeKeyFileName = "Office_Key.txt";
inline constexpr std::string_view kKeyFileName = "Encrypted.qmx";

// "Save" of the Windows panel: key, empty line, version, empty line, credit.
std::string WindowsKeyFile(std::string_view key, std::string_view version);

// " Save" of the Office key window: the product name first, then the key.
std::string OfficeKeyFile(std::string_view productName, std::string_view key);

// "Copy": only the key travels.
std::string CopiedKey(std::string_view key);

// "Print": six lines, each printed as a line of its own.
std::array<std::string, 6> PrintedLines(std::string_view key, std::string_view version);

// The reports that the "Encrypt" buttons put into the encryption panel.
std::string WindowsEncryptionReport(std::string_view key, std::string_view version);
std::string Windows98EncryptionReport(std::string_view version, std::string_view computerName, std::string_view key);
std::string OfficeEncryptionReport(std::string_view productName, std::string_view key);

}  // namespace mirabex::reports
