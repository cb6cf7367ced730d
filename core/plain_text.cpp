#include "core/plain_text.h"

#include <algorithm>

namespace mirabex::text {

// Each end is compared with the few blanks in place: a search of the blanks
// for each character is a library call, and every line of a file is trimmed.
std::string_view Trim(std::string_view text, std::string_view blanks) {
  const auto blank = [blanks](char c) { return std::find(blanks.begin(), blanks.end(), c) != blanks.end(); };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  if (first == last) return {};
  while (blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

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
