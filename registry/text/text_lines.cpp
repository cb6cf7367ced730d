#include "registry/text/text_lines.h"

#include <algorithm>

namespace mirabex::registry {
namespace {

std::string_view WithoutTerminator(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

TextLine LineCursor::Next() {
  const std::size_t carriageReturn = NextOf('\r', carriageReturn_);
  const std::size_t lineFeed = NextOf('\n', lineFeed_);
  const std::size_t end = std::min({carriageReturn, lineFeed, text_.size()});
  std::size_t next = end == text_.size() ? end : end + 1;
  if (end == carriageReturn && lineFeed == carriageReturn + 1) next = lineFeed + 1;
  const std::string_view line = text_.substr(pos_, next - pos_);
  pos_ = next;
  return {line, WithoutTerminator(line), ++number_};
}

// Each search runs from the cursor to the next such character only once the
// cursor has passed the one found before, so that a text with no CR at all is
// not searched to its end for every line.
std::size_t LineCursor::NextOf(char c, std::size_t& found) const {
  if (found == kUnsearched || (found != std::string_view::npos && found < pos_)) found = text_.find(c, pos_);
  return found;
}

std::size_t LineNumberAt(std::string_view text, std::size_t offset) {
  LineCursor lines(text.substr(0, offset));
  std::size_t number = 1;
  while (!lines.AtEnd()) number = lines.Next().number + 1;
  return number;
}

std::string_view NewlineOf(std::string_view text, std::string_view fallback) {
  const std::string_view first = LineCursor(text).Next().text;
  if (first.ends_with("\r\n")) return "\r\n";
  if (first.ends_with('\n')) return "\n";
  return first.ends_with('\r') ? "\r" : fallback;
}

}  // namespace mirabex::registry
