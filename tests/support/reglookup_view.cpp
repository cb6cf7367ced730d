#include "tests/support/reglookup_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "core/unicode_text.h"
#include "registry/api/registry_api.h"
#include "registry/tree/value_data.h"

namespace mirabex::test {
namespace {

using namespace registry;

// The characters reglookup quotes besides control and non-ASCII bytes, by field.
constexpr std::string_view kNameSpecials = ",\"/%";
constexpr std::string_view kDataSpecials = ",\"%";
constexpr std::string_view kSubfieldSpecials = ",\"|%";

std::string Quote(std::string_view bytes, std::string_view specials) {
  std::string quoted;
  char escape[4];
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126 || specials.find(c) != std::string_view::npos) {
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted;
}

std::string UpToNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::optional<std::string> AsciiOf(std::u16string_view text) {
  std::string ascii;
  for (char16_t unit : text) {
    if (unit > 0x7F) return std::nullopt;
    ascii += static_cast<char>(unit);
  }
  return ascii;
}

// Windows stores a name one byte per character when every character fits.
std::string QuoteName(const std::string& utf8) {
  const std::u16string name = unicode::Utf16FromUtf8(utf8);
  if (const std::optional<std::string> ascii = AsciiOf(name)) return Quote(UpToNul(*ascii), kNameSpecials);
  const bool latin1 = std::all_of(name.begin(), name.end(), [](char16_t unit) { return unit <= 0xFF; });
  std::string stored;
  for (char16_t unit : name) {
    stored += static_cast<char>(unit & 0xFF);
    if (!latin1) stored += static_cast<char>(unit >> 8);
  }
  return Quote(stored, kNameSpecials);
}

std::string TypeName(std::uint32_t type) {
  static constexpr std::array<const char*, 12> kNames = {"NONE",      "SZ",        "EXPAND_SZ",     "BINARY",
                                                         "DWORD",     "DWORD_BE",  "LINK",          "MULTI_SZ",
                                                         "RSRC_LIST", "RSRC_DESC", "RSRC_REQ_LIST", "QWORD"};
  if (type < kNames.size()) return kNames[type];
  char text[16];
  std::snprintf(text, sizeof text, "0x%.8X", type);
  return text;
}

std::optional<std::string> StringsOf(std::uint32_t type, const std::vector<std::uint8_t>& data) {
  if (data.size() % 2 != 0) return std::nullopt;
  const std::optional<std::string> ascii = AsciiOf(unicode::Utf16FromBytes(data));
  if (!ascii) return std::nullopt;
  if (type != kRegMultiSz) return Quote(UpToNul(*ascii), kDataSpecials);
  std::string joined;
  for (std::size_t start = 0; start < ascii->size();) {
    const std::size_t end = std::min(ascii->find('\0', start), ascii->size());
    if (end > start)
      (joined += joined.empty() ? "" : "|") += Quote(ascii->substr(start, end - start), kSubfieldSpecials);
    start = end + 1;
  }
  return joined;
}

std::optional<std::string> NumberOf(std::uint32_t type, const std::vector<std::uint8_t>& data) {
  const std::size_t width = type == kRegQword ? 8 : 4;
  if (data.size() < width) return std::nullopt;
  unsigned long long number = 0;
  for (std::size_t i = 0; i < width; ++i) {
    number = (number << 8) | data[type == kRegDwordBigEndian ? i : width - 1 - i];
  }
  char text[24];
  std::snprintf(text, sizeof text, width == 8 ? "0x%.16llX" : "0x%.8llX", number);
  return text;
}

std::string QuoteData(std::uint32_t type, const std::vector<std::uint8_t>& data) {
  if (data.empty()) return "(null)";
  const std::string_view raw(reinterpret_cast<const char*>(data.data()), data.size());
  std::optional<std::string> interpreted;
  switch (type) {
    case kRegSz:
    case kRegExpandSz:
    case kRegLink:
    case kRegMultiSz: interpreted = StringsOf(type, data); break;
    case kRegDword:
    case kRegDwordBigEndian:
    case kRegQword: interpreted = NumberOf(type, data); break;
    case kRegNone:
    case kRegBinary:
    case 8:
    case 9:
    case 10:  // the resource lists
      return Quote(raw, kDataSpecials);
    default: break;
  }
  return interpreted ? *interpreted : Quote(raw, kSubfieldSpecials);
}

void List(const KeyNode& key, const std::string& path, std::vector<std::string>& lines) {
  lines.push_back((path.empty() ? "/" : path) + ",KEY,,");
  for (const RegistryValue& value : key.Values()) {
    lines.push_back((path.empty() ? "/" : path) + "/" + QuoteName(value.name) + "," + TypeName(value.type) + "," +
                    QuoteData(value.type, {value.data.begin(), value.data.end()}) + ",");
  }
  for (const auto& child : key.Children()) List(*child, path + "/" + QuoteName(child->Name()), lines);
}

}  // namespace

std::vector<std::string> RunReglookup(const std::filesystem::path& hive) {
  const std::string command = "reglookup -H '" + hive.string() + "' 2>/dev/null";
  std::string output;
  if (std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose); pipe) {
    char block[1 << 16];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe.get())) > 0;) output.append(block, n);
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = std::min(output.find('\n', start), output.size());
    const std::string_view line(output.data() + start, end - start);
    lines.emplace_back(line.substr(0, line.rfind(',') + 1));  // without the time stamp
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> ReglookupListingOf(const KeyNode& hiveRoot) {
  std::vector<std::string> lines;
  List(hiveRoot, "", lines);
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace mirabex::test
