#include "registry/text/wine_registry_dialect.h"

#include <chrono>

#include "core/hex_text.h"
#include "core/plain_text.h"
#include "core/unicode_text.h"
#include "registry/text/registry_string_escapes.h"
#include "registry/text/text_lines.h"

namespace mirabex::registry {
namespace {

// 100-nanosecond ticks from 1601 to 1970, where Windows' file times begin.
constexpr std::uint64_t kFileTimeOfUnixEpoch = 116444736000000000ULL;

}  // namespace

std::string WineRegistryDialect::ParseKeyLine(std::string_view line, KeyLocation& key) const {
  const EscapedText path = ParseEscaped(line.substr(1), ']', EscapeStyle::Wine);
  if (!path.terminated) return "unterminated key name";
  const std::string_view stamp = text::Trim(line.substr(path.end + 2));
  if (stamp.find_first_not_of("0123456789") != std::string_view::npos) {
    return "bad key time '" + std::string(stamp) + "'";
  }
  key.root = root_;
  const std::string names = unicode::Utf8FromUtf16(path.units);
  if (std::string error = SplitKeyNames(names, key.names); !error.empty()) return error + " in '" + names + "'";
  return {};
}

std::string WineRegistryDialect::NewSectionHeading(const KeyLocation& key, std::string_view newline) const {
  std::string line = "[";
  for (std::size_t i = 0; i < key.names.size(); ++i) {
    if (i > 0) line += "\\\\";
    line += WriteEscaped(unicode::Utf16FromUtf8(key.names[i]), EscapeStyle::Wine, "[]");
  }
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  return line + "] " + std::to_string(seconds) + std::string(newline) +
         "#time=" + text::LowerHex(kFileTimeOfUnixEpoch + static_cast<std::uint64_t>(ticks)) + std::string(newline);
}

}  // namespace mirabex::registry
