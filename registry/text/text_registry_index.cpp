#include "registry/text/text_registry_index.h"

#include <algorithm>
#include <cstring>

#include "core/ansi_text.h"
#include "core/plain_text.h"
#include "registry/api/root_keys.h"
#include "registry/text/registry_value_syntax.h"
#include "registry/text/upper_case_hash.h"

namespace mirabex::registry {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// The hash of a key's name beside its parent's.
std::size_t KeyHash(std::uint32_t parent, std::string_view name) { return MixedHash(UpperCaseHash(name) ^ parent); }

// The order of the names' upper-cased forms (below zero, zero or above), as
// Windows orders sub keys; ASCII is compared as it is upper-cased.
int CompareUpperCase(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if ((static_cast<unsigned char>(a[i]) | static_cast<unsigned char>(b[i])) >= 0x80) {
      return ansi::UpperCaseUtf8(a).compare(ansi::UpperCaseUtf8(b));
    }
    if (upper(a[i]) != upper(b[i])) return static_cast<unsigned char>(upper(a[i])) < static_cast<unsigned char>(upper(b[i])) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// How many bytes the two begin with alike; eight are compared at a time.
std::size_t SamePrefixLength(std::string_view a, std::string_view b) {
  const std::size_t size = std::min(a.size(), b.size());
  std::size_t same = 0;
  for (std::uint64_t x = 0, y = 0; same + 8 <= size; same += 8) {
    std::memcpy(&x, a.data() + same, 8);
    std::memcpy(&y, b.data() + same, 8);
    if (x != y) break;
  }
  while (same < size && a[same] == b[same]) ++same;
  return same;
}

class Indexer {
 public:
  Indexer(std::string_view text, const TextRegistryDialect& dialect) : text_(text), dialect_(dialect) {
    result_.index.text = text;
    result_.index.end = text.size();
  }

  IndexedText Run() {
    std::size_t pos = std::min(text_.find('\n'), text_.find('\r'));
    result_.headerEnd = text_.size();
    while (pos < text_.size()) {
      const char* found = static_cast<const char*>(std::memchr(text_.data() + pos, '[', text_.size() - pos));
      if (!found) break;
      const auto bracket = static_cast<std::size_t>(found - text_.data());
      pos = bracket + 1;
      const std::size_t lineStart = StartOfLine(bracket);
      if (lineStart == std::string_view::npos) continue;
      const std::size_t lineEnd = EndOfLine(bracket);
      if (ContinuesValue(lineStart, lineEnd)) continue;
      if (index().sections.empty()) result_.headerEnd = lineStart;
      pos = ReadKeyLine(lineStart, lineEnd);
    }
    slots_ = {};
    return std::move(result_);
  }

 private:
  TextRegistryIndex& index() { return result_.index; }

  // Where the line holding `at` begins, when only blanks come before it; npos otherwise.
  std::size_t StartOfLine(std::size_t at) const {
    std::size_t start = at;
    while (start > 0 && IsBlank(text_[start - 1])) --start;
    return start == 0 || IsLineBreak(text_[start - 1]) ? start : std::string_view::npos;
  }

  // Where the line holding `at` ends, before its terminator.
  std::size_t EndOfLine(std::size_t at) const {
    const std::size_t lineFeed = std::min(text_.find('\n', at), text_.size());
    const void* carriageReturn = std::memchr(text_.data() + at, '\r', lineFeed - at);
    return carriageReturn ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - text_.data()) : lineFeed;
  }

  // The line that ends where the line at `lineStart` begins, without its terminator.
  std::pair<std::size_t, std::size_t> LineBefore(std::size_t lineStart) const {
    std::size_t end = lineStart;
    if (end > 0 && text_[end - 1] == '\n') --end;
    if (end > 0 && text_[end - 1] == '\r') --end;
    std::size_t start = end;
    while (start > 0 && !IsLineBreak(text_[start - 1])) --start;
    return {start, end};
  }

  std::string_view Content(std::pair<std::size_t, std::size_t> line) const {
    return text::Trim(text_.substr(line.first, line.second - line.first));
  }

  // Whether the line at `lineStart` continues a list of bytes: the lines
  // before it that end in a backslash are read forward from the first of
  // them, as the parser reads them. What was found for the last line that
  // began with '[' is kept, so that no line is read back over twice.
  bool ContinuesValue(std::size_t lineStart, std::size_t lineEnd) {
    std::vector<std::pair<std::size_t, std::size_t>> run;
    bool continuing = false;
    for (std::size_t at = lineStart; at > 0;) {
      const auto line = LineBefore(at);
      if (!Content(line).ends_with('\\')) break;
      if (line.first == bracketLine_.start) {
        continuing = bracketLine_.continuesAfter;
        break;
      }
      run.push_back(line);
      at = line.first;
    }
    for (auto line = run.rbegin(); line != run.rend(); ++line) {
      continuing = continuing || ValueContinues(Content(*line), dialect_.Format());
    }
    // A key line never continues; a continuation line ending in a backslash does.
    bracketLine_ = {lineStart, continuing && Content({lineStart, lineEnd}).ends_with('\\')};
    return continuing;
  }

  // Reads the key line from `lineStart` to `end`. Returns where the next line
  // begins, or the text's end when the line is refused.
  std::size_t ReadKeyLine(std::size_t lineStart, std::size_t end) {
    std::size_t next = end;
    if (next < text_.size()) next += text_.substr(next, 2) == "\r\n" ? 2 : 1;
    const std::string_view line = text::Trim(text_.substr(lineStart, end - lineStart));
    HKey root = 0;
    const std::string_view lastLine = std::exchange(lastLineInPlace_, {});
    if (NamesInPlace(line, root)) {
      lastLineInPlace_ = line;
    } else {
      key_.names.clear();
      if (std::string error = dialect_.ParseKeyLine(line, key_); !error.empty()) {
        result_.error = std::move(error);
        result_.errorAt = lineStart;
        result_.index.end = lineStart;  // the last section ends before the line refused
        return text_.size();
      }
      root = key_.root;
      names_.assign(key_.names.begin(), key_.names.end());
    }
    line_ = {lineStart, end};
    const std::uint32_t key = KeyAt(root, lastLineInPlace_.empty() ? 0 : SharedNamesInPlace(line, lastLine));
    const auto section = static_cast<std::uint32_t>(index().sections.size());
    index().sections.push_back(static_cast<std::uint32_t>(lineStart));
    if (const std::uint32_t earlier = std::exchange(index().keys[key].lastSection, section); earlier != kNoIndexEntry) {
      index().earlierSection.emplace(section, earlier);
    }
    return next;
  }

  // The names of a key line that holds them as they are, left where they
  // stand, when the line is well formed; false otherwise.
  bool NamesInPlace(std::string_view line, HKey& root) {
    std::string_view below;
    if (!dialect_.KeyPathInPlace(line, root, below)) return false;
    names_.clear();
    return SplitKeyNames(below, names_).empty();
  }

  // How many of the first names of the key line `line`, read in place, are
  // those of `last`, the key line before it when it was read in place too:
  // each that ends where the two lines are still the same, before a backslash.
  std::size_t SharedNamesInPlace(std::string_view line, std::string_view last) const {
    if (last.empty()) return 0;
    const std::size_t same = SamePrefixLength(line, last);
    std::size_t shared = 0;
    while (shared < names_.size()) {
      const auto end = static_cast<std::size_t>(names_[shared].data() + names_[shared].size() - line.data());
      if (end >= same || line[end] != '\\') break;
      ++shared;
    }
    return shared;
  }

  // Files list a key's sub keys after it: the path the last key line named
  // is mostly this one's, and what it shares is not looked up again. A name
  // the same as the key's reached before is that key; the first `shared`
  // names are known to be.
  std::uint32_t KeyAt(HKey root, std::size_t shared) {
    if (lastPath_.root != root || lastPath_.keys.empty()) {
      lastPath_ = {root, {RootOf(root)}};
      shared = 0;
    }
    while (shared < names_.size() && shared + 1 < lastPath_.keys.size() &&
           names_[shared] == index().NameOf(lastPath_.keys[shared + 1])) {
      ++shared;
    }
    lastPath_.keys.resize(shared + 1);
    std::uint32_t node = lastPath_.keys.back();
    for (std::size_t i = shared; i < names_.size(); ++i) {
      node = ChildOf(node, names_[i]);
      lastPath_.keys.push_back(node);
    }
    return node;
  }

  std::uint32_t RootOf(HKey root) {
    auto& roots = index().roots;
    const auto found = std::find_if(roots.begin(), roots.end(), [&](const auto& mounted) { return mounted.first == root; });
    if (found != roots.end()) return found->second;
    roots.emplace_back(root, NewKey(kNoIndexEntry, RootKeyName(root)));
    return roots.back().second;
  }

  // The sub key of `parent` named `name` in any case, added when there is
  // none. Files mostly name a key's sub keys in Windows' order: while they
  // come so, a new one follows the last and needs no look-up. A key whose
  // sub keys come otherwise has them in the table of looked-up keys from then on.
  std::uint32_t ChildOf(std::uint32_t parent, std::string_view name) {
    if (!looksUp_[parent]) {
      const std::uint32_t last = index().keys[parent].lastChild;
      const int order = last == kNoIndexEntry ? -1 : CompareUpperCase(index().NameOf(last), name);
      if (order < 0) return NewChild(parent, name);
      if (order == 0) return last;
      looksUp_[parent] = true;
      for (std::uint32_t child = last; child != kNoIndexEntry; child = index().keys[child].previousSibling) {
        *FreeSlotOf(parent, index().NameOf(child)) = child;
      }
    }
    if (2 * (looked_ + 1) > slots_.size()) Grow();
    std::uint32_t* slot = SlotOf(parent, name);
    if (*slot == kNoIndexEntry) {
      *slot = NewChild(parent, name);
      ++looked_;
    }
    return *slot;
  }

  std::uint32_t NewChild(std::uint32_t parent, std::string_view name) {
    const std::uint32_t child = NewKey(parent, name);
    index().keys[child].previousSibling = std::exchange(index().keys[parent].lastChild, child);
    return child;
  }

  // The slot that holds the sub key, or the free slot where it goes.
  std::uint32_t* SlotOf(std::uint32_t parent, std::string_view name) {
    for (std::size_t slot = KeyHash(parent, name) & (slots_.size() - 1);; slot = (slot + 1) & (slots_.size() - 1)) {
      const std::uint32_t key = slots_[slot];
      if (key == kNoIndexEntry ||
          (index().keys[key].parent == parent && ansi::SameUpperCaseUtf8(index().NameOf(key), name))) {
        return &slots_[slot];
      }
    }
  }

  // For a sub key not in the table yet.
  std::uint32_t* FreeSlotOf(std::uint32_t parent, std::string_view name) {
    if (2 * (++looked_ + 1) > slots_.size()) Grow();
    std::size_t slot = KeyHash(parent, name) & (slots_.size() - 1);
    while (slots_[slot] != kNoIndexEntry) slot = (slot + 1) & (slots_.size() - 1);
    return &slots_[slot];
  }

  // Its name stays where the key line holds it, when it holds it as it is.
  std::uint32_t NewKey(std::uint32_t parent, std::string_view name) {
    const auto key = static_cast<std::uint32_t>(index().keys.size());
    const std::size_t found = name.empty() ? std::string_view::npos : PlaceInLine(name);
    std::uint32_t start = 0;
    if (found != std::string_view::npos) {
      start = static_cast<std::uint32_t>(found);
      line_.first = found + name.size();
    } else {
      start = static_cast<std::uint32_t>(index().names.size()) | kNameInPool;
      index().names += name;
    }
    index().keys.push_back({start, static_cast<std::uint32_t>(name.size()), parent, kNoIndexEntry, kNoIndexEntry,
                            kNoIndexEntry});
    looksUp_.push_back(false);
    return key;
  }

  // Where the key line holds `name`: where it stands when it is read in
  // place, else the first place after the names placed before.
  std::size_t PlaceInLine(std::string_view name) const {
    const auto at = reinterpret_cast<std::uintptr_t>(name.data()) - reinterpret_cast<std::uintptr_t>(text_.data());
    if (at < line_.second) return static_cast<std::size_t>(at);
    return text_.substr(0, line_.second).find(name, line_.first);
  }

  // Twice the room, each key in the table placed again.
  void Grow() {
    std::vector<std::uint32_t> keys;
    keys.reserve(looked_);
    for (const std::uint32_t key : slots_) {
      if (key != kNoIndexEntry) keys.push_back(key);
    }
    slots_.assign(std::max<std::size_t>(1024, 2 * slots_.size()), kNoIndexEntry);
    for (const std::uint32_t key : keys) {
      std::size_t slot = KeyHash(index().keys[key].parent, index().NameOf(key)) & (slots_.size() - 1);
      while (slots_[slot] != kNoIndexEntry) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = key;
    }
  }

  struct KeyPath {
    HKey root = 0;
    std::vector<std::uint32_t> keys;  // the root's, then the key each name leads to
  };

  std::string_view text_;
  const TextRegistryDialect& dialect_;
  IndexedText result_;
  KeyLocation key_;  // of the key line being read, where its names do not stand in it as they are
  std::vector<std::string_view> names_;  // of the key line being read
  std::string_view lastLineInPlace_;     // the last key line, when its names were read in place
  std::pair<std::size_t, std::size_t> line_;  // the part of it whose names are not placed yet
  KeyPath lastPath_;
  struct {
    std::size_t start = std::string_view::npos;
    bool continuesAfter = false;  // whether the line after it continues a value
  } bracketLine_;  // the last line found to begin with '['
  std::vector<std::uint32_t> slots_;  // the sub keys of keys that look them up, by their parent and upper-cased name
  std::size_t looked_ = 0;            // how many slots_ hold
  std::vector<bool> looksUp_;         // of each key: whether its sub keys are in slots_
};

}  // namespace

std::vector<std::uint32_t> TextRegistryIndex::ChildrenOf(std::uint32_t key) const {
  std::vector<std::uint32_t> children;
  for (std::uint32_t child = keys[key].lastChild; child != kNoIndexEntry; child = keys[child].previousSibling) {
    children.push_back(child);
  }
  std::reverse(children.begin(), children.end());
  return children;
}

std::vector<std::uint32_t> TextRegistryIndex::SectionsOf(std::uint32_t key) const {
  std::vector<std::uint32_t> found;
  for (std::uint32_t section = keys[key].lastSection; section != kNoIndexEntry;) {
    found.push_back(section);
    const auto earlier = earlierSection.find(section);
    section = earlier == earlierSection.end() ? kNoIndexEntry : earlier->second;
  }
  std::reverse(found.begin(), found.end());
  return found;
}

std::vector<std::uint32_t> TextRegistryIndex::SectionKeys() const {
  std::vector<std::uint32_t> owners(sections.size(), kNoIndexEntry);
  for (std::uint32_t key = 0; key < keys.size(); ++key) {
    for (const std::uint32_t section : SectionsOf(key)) owners[section] = key;
  }
  return owners;
}

std::size_t TextRegistryIndex::BodyOf(std::size_t section) const {
  const std::size_t lineFeed = std::min(text.find('\n', sections[section]), text.size());
  const std::size_t carriageReturn = text.substr(0, lineFeed).find('\r', sections[section]);
  if (carriageReturn == std::string_view::npos) return std::min(lineFeed + 1, text.size());
  return carriageReturn + (text.substr(carriageReturn, 2) == "\r\n" ? 2 : 1);
}

IndexedText IndexRegistryText(std::string_view text, const TextRegistryDialect& dialect) {
  return Indexer(text, dialect).Run();
}

}  // namespace mirabex::registry
