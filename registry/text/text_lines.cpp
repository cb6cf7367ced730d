#include "registry/text/text_lines.h"

namespace mirabex::registry {
namespace {

std::string_view WithoutTerminator(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

TextLine LineCursor::Next() {
  const std::size_t end = text_.find('\n', pos_);
  const std::size_t next = end == std::string_view::npos ? text_.size() : end + 1;
  const std::string_view line = text_.substr(pos_, next - pos_);
  pos_ = next;
  return {line, WithoutTerminator(line), ++number_};
}

std::string_view NewlineOf(std::string_view text, std::string_view fallback) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return fallback;
  return end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace mirabex::registry
