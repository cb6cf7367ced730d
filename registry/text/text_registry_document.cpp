#include "registry/text/text_registry_document.h"

#include "core/plain_text.h"
#include "registry/text/text_lines.h"

namespace mirabex::registry {

SectionItem::Kind KindOfItemLine(std::string_view content) {
  using Kind = SectionItem::Kind;
  if (content.empty() || content.starts_with(';')) return Kind::Comment;
  if (content.starts_with('"') || content.starts_with('@')) return Kind::Value;
  return Kind::Option;
}

SectionItem::Kind SectionItem::kind() const {
  return text.empty() ? Kind::Comment : KindOfItemLine(text::Trim(LineCursor(text).Next().content));
}

}  // namespace mirabex::registry
