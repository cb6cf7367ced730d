#include "registry/text/text_registry_parser.h"

#include <utility>

#include "core/plain_text.h"
#include "registry/text/text_lines.h"
#include "registry/text/text_section_reader.h"

namespace mirabex::registry {
namespace {

ParsedRegistryText Failed(std::string error) {
  ParsedRegistryText failed;
  failed.error = std::move(error);
  return failed;
}

// The lines between the first and the first key line may only be comments
// and options; the first that is not, as "line N: reason", or empty.
std::string CheckHeaderLines(std::string_view header, const TextRegistryDialect& dialect) {
  LineCursor lines(header);
  lines.Next();
  while (!lines.AtEnd()) {
    const TextLine line = lines.Next();
    const std::string_view content = text::Trim(line.content);
    const SectionItem::Kind kind = KindOfItemLine(content);
    if (kind == SectionItem::Kind::Value) return LineError(line.number, "a value before the first key");
    if (kind != SectionItem::Kind::Comment && !dialect.IsOptionLine(content)) {
      return LineError(line.number, "not a key, a value or a comment: " + QuotedLine(content));
    }
  }
  return {};
}

// The first bad line of the sections from `first` on, in the file's order, or empty.
std::string CheckSections(const TextRegistryDocument& document, const TextRegistryDialect& dialect,
                          std::size_t first) {
  for (std::size_t section = first; section < document.index.sections.size(); ++section) {
    const SectionLineError error = ReadSectionBody(document.Body(section), dialect, [](RegistryValue&) {});
    if (!error.reason.empty()) {
      const std::size_t body = LineNumberAt(document.text->View(), document.index.BodyOf(section));
      return LineError(body + error.line - 1, error.reason);
    }
  }
  return {};
}

}  // namespace

ParsedRegistryText ParseRegistryText(DecodedText decoded, const TextRegistryDialect& dialect) {
  if (!decoded.error.empty()) return Failed(decoded.error);
  ParsedRegistryText parsed;
  TextRegistryDocument& document = parsed.document;
  document.text = std::make_shared<const files::GrowingBytes>(std::move(decoded.utf8));
  const std::string_view text = document.text->View();
  document.encoding = decoded.encoding;
  document.newline = NewlineOf(text, dialect.Format() == TextRegistryFormat::Wine ? "\n" : "\r\n");

  const std::string_view header = HeaderLineOf(dialect.Format());
  if (text.empty() || LineCursor(text).Next().content != header) {
    return Failed("line 1: the file does not begin with \"" + std::string(header) + "\"");
  }
  IndexedText indexed = IndexRegistryText(text, dialect);
  document.index = std::move(indexed.index);
  document.header = std::string_view(text).substr(0, indexed.headerEnd);
  if (std::string error = CheckHeaderLines(document.header, dialect); !error.empty()) return Failed(error);
  const std::size_t sections = document.index.sections.size();
  const std::size_t checkedFrom = text.size() <= kTextCheckedWholeSize || sections == 0 ? 0 : sections - 1;
  if (std::string error = CheckSections(document, dialect, checkedFrom); !error.empty()) return Failed(error);
  if (!indexed.error.empty()) return Failed(LineError(LineNumberAt(text, indexed.errorAt), indexed.error));
  return parsed;
}

}  // namespace mirabex::registry
