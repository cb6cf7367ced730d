#include "registry/text/text_registry_document.h"

#include "core/plain_text.h"
#include "registry/text/registry_value_syntax.h"
#include "registry/text/text_lines.h"

namespace mirabex::registry {

SectionItem::Kind KindOfItemLine(std::string_view content) {
  using Kind = SectionItem::Kind;
  if (content.empty() || content.starts_with(';')) return Kind::Comment;
  if (content.starts_with('"') || content.starts_with('@')) return Kind::Value;
  return Kind::Option;
}

std::vector<SectionItem> SectionItemsOf(std::string_view body, TextRegistryFormat format) {
  std::vector<SectionItem> items;
  LineCursor lines(body);
  while (!lines.AtEnd()) {
    const TextLine line = lines.Next();
    const std::string_view content = text::Trim(line.content);
    const SectionItem::Kind kind = KindOfItemLine(content);
    std::string_view text = line.text;
    if (kind == SectionItem::Kind::Value) {
      for (bool continues = ValueContinues(content, format); continues && !lines.AtEnd();) {
        const TextLine next = lines.Next();
        text = std::string_view(text.data(), text.size() + next.text.size());
        continues = text::Trim(next.content).ends_with('\\');
      }
    } else if (!items.empty() && items.back().kind == kind) {
      // Lines of one kind in a row follow each other in the text.
      items.back().text = std::string_view(items.back().text.data(), items.back().text.size() + text.size());
      continue;
    }
    items.push_back({text, kind});
  }
  return items;
}

}  // namespace mirabex::registry
