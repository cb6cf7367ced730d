#include "registry/text/text_registry_parser.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/ansi_text.h"
#include "core/plain_text.h"
#include "registry/api/root_keys.h"
#include "registry/text/registry_value_syntax.h"
#include "registry/text/text_lines.h"

namespace mirabex::registry {
namespace {

constexpr std::size_t kQuotedLineLength = 40;

// A line as an error message may quote it: one short line of text.
std::string Quote(std::string_view line) {
  std::size_t length = std::min(line.size(), kQuotedLineLength);
  while (length < line.size() && length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80) --length;
  std::string quoted(line.substr(0, length));
  for (char& c : quoted) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return "'" + quoted + (length < line.size() ? "...'" : "'");
}

std::string LineError(const TextLine& line, const std::string& reason) {
  return "line " + std::to_string(line.number) + ": " + reason;
}

class Parser {
 public:
  Parser(const TextRegistryDialect& dialect, RegistryStore* owner) : dialect_(dialect), owner_(owner) {}

  ParsedRegistryText Run(std::string_view bytes) {
    DecodedText decoded = DecodeRegistryText(bytes, dialect_.Format() == TextRegistryFormat::Regedit4);
    if (!decoded.error.empty()) return Failed(decoded.error);
    result_.document.encoding = decoded.encoding;
    result_.document.newline = NewlineOf(decoded.utf8, dialect_.Format() == TextRegistryFormat::Wine ? "\n" : "\r\n");

    LineCursor lines(decoded.utf8);
    const std::string_view header = HeaderLineOf(dialect_.Format());
    const TextLine first = lines.AtEnd() ? TextLine{} : lines.Next();
    if (first.content != header) {
      return Failed("line 1: the file does not begin with \"" + std::string(header) + "\"");
    }
    result_.document.header = first.text;
    while (!lines.AtEnd()) {
      if (std::string error = ReadLine(lines.Next(), lines); !error.empty()) return Failed(error);
    }
    SortAllChildren();
    return std::move(result_);
  }

 private:
  ParsedRegistryText Failed(std::string error) {
    ParsedRegistryText failed;
    failed.error = std::move(error);
    return failed;
  }

  std::string ReadLine(const TextLine& line, LineCursor& lines) {
    const std::string_view content = text::Trim(line.content);
    if (content.empty() || content.starts_with(';')) return Keep(SectionItem::Kind::Comment, line);
    if (content.starts_with('[')) return ReadKey(line, content);
    if (content.starts_with('"') || content.starts_with('@')) return ReadValue(line, lines);
    if (dialect_.IsOptionLine(content)) return Keep(SectionItem::Kind::Option, line);
    return LineError(line, "not a key, a value or a comment: " + Quote(content));
  }

  std::string Keep(SectionItem::Kind kind, const TextLine& line) {
    if (sections().empty()) {
      result_.document.header += line.text;
    } else if (auto& items = sections().back().items; !items.empty() && items.back().kind == kind) {
      items.back().text += line.text;
    } else {
      items.push_back({kind, std::string(line.text), {}});
    }
    return {};
  }

  std::string ReadKey(const TextLine& line, std::string_view content) {
    KeyLocation key;
    if (std::string error = dialect_.ParseKeyLine(content, key); !error.empty()) return LineError(line, error);
    KeyNode& node = NodeAt(key);
    if (!keysWithSection_.insert(&node).second) {
      return LineError(line, "the key " + Quote(content) + " appears a second time");
    }
    node_ = &node;
    valueNames_.clear();
    sections().push_back({std::move(key), std::string(line.text), {}});
    return {};
  }

  std::string ReadValue(const TextLine& line, LineCursor& lines) {
    if (!node_) return LineError(line, "a value before the first key");
    RegistryValue value;
    if (std::string error = ParseValueLine(line, lines, dialect_.Format(), value); !error.empty()) return error;
    if (!valueNames_.insert(ansi::UpperCaseUtf8(value.name)).second) {
      return LineError(
          line, "the value " + Quote(value.name.empty() ? "@" : value.name) + " appears a second time in its key");
    }
    sections().back().items.push_back({SectionItem::Kind::Value, {}, value.name});
    node_->Values().push_back(std::move(value));
    return {};
  }

  KeyNode& NodeAt(const KeyLocation& key) {
    auto tree = std::find_if(result_.trees.begin(), result_.trees.end(),
                             [&](const MountTree& mounted) { return mounted.root == key.root; });
    if (tree == result_.trees.end()) {
      result_.trees.push_back({key.root, std::make_unique<KeyNode>(std::string(RootKeyName(key.root)), owner_)});
      result_.document.roots.push_back(key.root);
      tree = result_.trees.end() - 1;
    }
    KeyNode* node = tree->tree.get();
    for (const std::string& name : key.names) node = &ChildOf(*node, name);
    return *node;
  }

  // Sub keys are found through an index of the parser's own and sorted once
  // at the end, so that keys in any order load in n log n.
  KeyNode& ChildOf(KeyNode& parent, const std::string& name) {
    KeyNode*& child = children_[{&parent, ansi::UpperCaseUtf8(name)}];
    if (!child) child = &parent.AppendChild(std::make_unique<KeyNode>(name, owner_));
    return *child;
  }

  void SortAllChildren() {
    std::vector<KeyNode*> pending;
    for (MountTree& mounted : result_.trees) pending.push_back(mounted.tree.get());
    while (!pending.empty()) {
      KeyNode* node = pending.back();
      pending.pop_back();
      node->SortChildren();
      for (const auto& child : node->Children()) pending.push_back(child.get());
    }
  }

  struct ChildName {
    const KeyNode* parent;
    std::string upperName;
    bool operator==(const ChildName&) const = default;
  };
  struct ChildNameHash {
    std::size_t operator()(const ChildName& name) const {
      return std::hash<const KeyNode*>()(name.parent) ^ (std::hash<std::string>()(name.upperName) * 31);
    }
  };

  std::vector<TextSection>& sections() { return result_.document.sections; }

  const TextRegistryDialect& dialect_;
  RegistryStore* owner_;
  ParsedRegistryText result_;
  KeyNode* node_ = nullptr;
  std::unordered_set<const KeyNode*> keysWithSection_;
  std::unordered_set<std::string> valueNames_;  // of the current key, upper-cased
  std::unordered_map<ChildName, KeyNode*, ChildNameHash> children_;
};

}  // namespace

ParsedRegistryText ParseRegistryText(std::string_view bytes, const TextRegistryDialect& dialect, RegistryStore* owner) {
  return Parser(dialect, owner).Run(bytes);
}

}  // namespace mirabex::registry
