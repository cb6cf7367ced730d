#pragma once

// The physical lines of a registry text, read one after the other. A line
// ends as regedit ends it, at an LF, a CR LF or a CR alone, and keeps its
// terminator, so that what is not changed can be written back exactly as it
// was read.

#include <cstddef>
#include <string_view>

namespace mirabex::registry {

struct TextLine {
  std::string_view text;     // the whole line, its terminator included
  std::string_view content;  // without the terminator
  std::size_t number = 0;    // counting from 1
};

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  // The next line; call only when not AtEnd().
  TextLine Next();

 private:
  static constexpr std::size_t kUnsearched = std::string_view::npos - 1;
  std::size_t NextOf(char c, std::size_t& found) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t number_ = 0;
  std::size_t carriageReturn_ = kUnsearched;  // where the next one lies
  std::size_t lineFeed_ = kUnsearched;
};

// The number of the line that begins at `offset` of `text`, counting from 1.
std::size_t LineNumberAt(std::string_view text, std::size_t offset);

// The line terminator `text` uses (that of its first line), or `fallback`
// when its first line has none.
std::string_view NewlineOf(std::string_view text, std::string_view fallback);

}  // namespace mirabex::registry
