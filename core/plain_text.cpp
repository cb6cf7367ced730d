#include "core/plain_text.h"

namespace mirabex::text {

std::string_view Trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string CutAtNul(std::string_view text) { return std::string(UpToNul(text)); }

std::string Strip(std::string_view psLine, std::string_view psRemoveStr) {
  std::string line(psLine);
  if (psRemoveStr.empty()) return line;
  for (std::size_t at = line.find(psRemoveStr); at != std::string::npos; at = line.find(psRemoveStr)) {
    line.erase(at, psRemoveStr.size());
  }
  return line;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    parts.emplace_back(text.substr(start, at - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

}  // namespace mirabex::text
