#include "registry/text/reg_file_dialect.h"

#include "core/ansi_text.h"
#include "core/plain_text.h"
#include "registry/api/root_keys.h"
#include "registry/text/text_lines.h"

namespace mirabex::registry {

std::string RegFileDialect::ParseKeyLine(std::string_view line, KeyLocation& key) const {
  if (line.starts_with("[-")) return "a key deletion ([-...]) is not registry content";
  const std::size_t close = line.rfind(']');
  if (close == std::string_view::npos) return "unterminated key name";
  if (!text::Trim(line.substr(close + 1)).empty()) return "unexpected text after the key name";
  const std::string_view path = line.substr(1, close - 1);
  const std::string_view rootName = path.substr(0, path.find('\\'));
  // Windows' tools take the root's name in any case; files mostly give it as Windows writes it.
  key.root = RootKeyFromName(rootName);
  if (key.root == 0) key.root = RootKeyFromName(ansi::UpperCaseUtf8(rootName));
  if (key.root == 0) return "unknown root key '" + std::string(rootName) + "'";
  if (rootName.size() < path.size()) {
    const std::string_view below = path.substr(rootName.size() + 1);
    const std::string error = below.empty() ? std::string(kUnreachableKeyName) : SplitKeyNames(below, key.names);
    if (!error.empty()) return error + " in '" + std::string(path) + "'";
  }
  return {};
}

std::string RegFileDialect::NewSectionHeading(const KeyLocation& key, std::string_view newline) const {
  std::string line = "[";
  line += RootKeyName(key.root);
  for (const std::string& name : key.names) (line += '\\') += name;
  return (line += ']') += newline;
}

}  // namespace mirabex::registry
