#include "registry/text/reg_file_dialect.h"

#include "core/ansi_text.h"
#include "core/plain_text.h"
#include "registry/api/root_keys.h"
#include "registry/text/text_lines.h"

namespace mirabex::registry {
namespace {

// A key line read as far as its root: the root, and the path below it.
struct KeyPath {
  std::string error;  // why the line is refused; then nothing else is known
  HKey root = 0;
  std::string_view path;   // the whole path, the root's name first
  std::string_view below;  // after the backslash that ends the root's name
  bool hasBelow = false;   // whether there is such a backslash
};

KeyPath Refused(std::string error) {
  KeyPath refused;
  refused.error = std::move(error);
  return refused;
}

KeyPath ReadKeyPath(std::string_view line) {
  if (line.starts_with("[-")) return Refused("a key deletion ([-...]) is not registry content");
  const std::size_t close = line.rfind(']');
  if (close == std::string_view::npos) return Refused("unterminated key name");
  if (!text::Trim(line.substr(close + 1)).empty()) return Refused("unexpected text after the key name");
  KeyPath key;
  key.path = line.substr(1, close - 1);
  const std::string_view rootName = key.path.substr(0, key.path.find('\\'));
  // Windows' tools take the root's name in any case; files mostly give it as Windows writes it.
  key.root = RootKeyFromName(rootName);
  if (key.root == 0) key.root = RootKeyFromName(ansi::UpperCaseUtf8(rootName));
  if (key.root == 0) return Refused("unknown root key '" + std::string(rootName) + "'");
  key.hasBelow = rootName.size() < key.path.size();
  if (key.hasBelow) key.below = key.path.substr(rootName.size() + 1);
  return key;
}

}  // namespace

std::string RegFileDialect::ParseKeyLine(std::string_view line, KeyLocation& key) const {
  const KeyPath path = ReadKeyPath(line);
  if (!path.error.empty()) return path.error;
  key.root = path.root;
  if (path.hasBelow) {
    const std::string error =
        path.below.empty() ? std::string(kUnreachableKeyName) : SplitKeyNames(path.below, key.names);
    if (!error.empty()) return error + " in '" + std::string(path.path) + "'";
  }
  return {};
}

bool RegFileDialect::KeyPathInPlace(std::string_view line, HKey& root, std::string_view& below) const {
  const KeyPath path = ReadKeyPath(line);
  if (!path.error.empty() || (path.hasBelow && path.below.empty())) return false;
  root = path.root;
  below = path.below;
  return true;
}

std::string RegFileDialect::NewSectionHeading(const KeyLocation& key, std::string_view newline) const {
  std::string line = "[";
  line += RootKeyName(key.root);
  for (const std::string& name : key.names) (line += '\\') += name;
  return (line += ']') += newline;
}

}  // namespace mirabex::registry
