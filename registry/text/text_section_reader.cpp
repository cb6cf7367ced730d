#include "registry/text/text_section_reader.h"

#include <algorithm>

#include "core/plain_text.h"
#include "registry/text/registry_value_syntax.h"
#include "registry/text/text_registry_document.h"

namespace mirabex::registry {
namespace {

constexpr std::size_t kQuotedLineLength = 40;

}  // namespace

std::string QuotedLine(std::string_view line) {
  std::size_t length = std::min(line.size(), kQuotedLineLength);
  while (length < line.size() && length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80) --length;
  std::string quoted(line.substr(0, length));
  for (char& c : quoted) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return "'" + quoted + (length < line.size() ? "...'" : "'");
}

std::string LineError(std::size_t line, const std::string& reason) {
  return "line " + std::to_string(line) + ": " + reason;
}

SectionLineError ReadSectionBody(std::string_view body, const TextRegistryDialect& dialect,
                                 const std::function<void(RegistryValue&)>& value) {
  SectionLineError first;
  const auto failed = [&first](std::size_t line, std::string reason) {
    if (first.reason.empty()) first = {line, std::move(reason)};
  };
  LineCursor lines(body);
  RegistryValue read;
  while (!lines.AtEnd()) {
    const TextLine line = lines.Next();
    const std::string_view content = text::Trim(line.content);
    const SectionItem::Kind kind = KindOfItemLine(content);
    if (kind == SectionItem::Kind::Value) {
      read = {};
      if (std::string error = ParseValueLine(line, lines, dialect.Format(), read); !error.empty()) {
        failed(line.number, std::move(error));
      } else {
        value(read);
      }
    } else if (kind != SectionItem::Kind::Comment && !dialect.IsOptionLine(content)) {
      failed(line.number, "not a key, a value or a comment: " + QuotedLine(content));
    }
  }
  return first;
}

}  // namespace mirabex::registry
