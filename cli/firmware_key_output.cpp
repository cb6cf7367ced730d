#include "cli/firmware_key_output.h"

#include <ostream>
#include <string>

namespace mirabex::cli {

void PrintRow(std::string_view label, std::string_view value, std::ostream& out) {
  constexpr std::size_t kValueColumn = 25;
  out << "  " << label << std::string(label.size() < kValueColumn ? kValueColumn - label.size() : 1, ' ') << value
      << "\n";
}

void PrintFirmwareKeyRows(const FirmwareKey& key, std::ostream& out) {
  if (!key.ok) {
    PrintRow("Product Key:", "none: " + key.error, out);
    return;
  }
  PrintRow("Product Key:", key.key, out);
  PrintRow("OEM ID:", key.oemId, out);
  PrintRow("OEM Table ID:", key.oemTableId, out);
}

nlohmann::ordered_json FirmwareKeyJson(const FirmwareKey& key) {
  if (!key.ok) return {{"error", key.error}};
  return {{"productKey", key.key}, {"oemId", key.oemId}, {"oemTableId", key.oemTableId}};
}

}  // namespace mirabex::cli
