#include <array>
#include <cctype>
#include <ostream>

#include "cli/cli_main.h"
#include "cli/commands.h"
#include "core/product_key_decoder.h"

namespace mirabex::cli {
namespace {

// Hex digits in pairs; anything else between the pairs (spaces, commas,
// colons, dashes, a "hex:" prefix) separates them.
bool ParseHexBytes(std::string text, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (text.starts_with("hex:")) text.erase(0, 4);
  std::string digits;
  auto flush = [&]() {
    if (digits.size() % 2 != 0) {
      error = "odd number of hex digits in '" + digits + "'";
      return false;
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
      bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    digits.clear();
    return true;
  };
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ':' || c == '-') {
      if (!flush()) return false;
    } else {
      error = std::string("not a hex digit: '") + c + "'";
      return false;
    }
  }
  return flush();
}

int Decode(const std::string& hex, std::ostream& out, std::ostream& err) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ParseHexBytes(hex, bytes, error)) {
    err << "mirabex-cli decode: " << error << "\n";
    return kExitUsage;
  }
  std::array<std::uint8_t, kProductIdBufferSize> record{};
  if (bytes.size() == kEncodedKeyLength) {
    std::copy(bytes.begin(), bytes.end(), record.begin() + kEncodedKeyOffset);
  } else if (bytes.size() <= kProductIdRequestSize) {
    // A shorter record is read as the registry readers read it: the rest is zero.
    std::copy(bytes.begin(), bytes.end(), record.begin());
  } else {
    err << "mirabex-cli decode: a DigitalProductId record holds at most " << kProductIdRequestSize
        << " bytes, this one " << bytes.size() << "\n";
    return kExitFailure;
  }
  out << DecodeProductKey(EncodedKeyOf(record)) << "\n";
  return kExitSuccess;
}

}  // namespace

Action AddDecodeCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "decode", "Decode a DigitalProductId: the whole record, or just its fifteen key bytes, in hex");
  auto parts = std::make_shared<std::vector<std::string>>();
  command->add_option("HEX", *parts, "the bytes in hex, with or without separators (one or more arguments)")
      ->required();
  return [parts](std::ostream& out, std::ostream& err) {
    std::string hex;
    for (const std::string& part : *parts) hex += part + " ";
    return Decode(hex, out, err);
  };
}

}  // namespace mirabex::cli
