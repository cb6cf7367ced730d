#pragma once

// Key lines of Wine's registry files: [Software\\Wine] 1700000000, the path
// relative to the file's root with Wine's escapes, and the time of the key's
// last change in seconds since 1970. Lines beginning with '#' carry a key's
// options (#time=, #class=, #link) and the file's (#arch=).

#include "registry/text/text_registry_dialect.h"

namespace mirabex::registry {

class WineRegistryDialect final : public TextRegistryDialect {
 public:
  explicit WineRegistryDialect(HKey root) : root_(root) {}

  TextRegistryFormat Format() const override { return TextRegistryFormat::Wine; }
  std::string ParseKeyLine(std::string_view line, KeyLocation& key) const override;
  std::string NewSectionHeading(const KeyLocation& key, std::string_view newline) const override;
  bool IsOptionLine(std::string_view line) const override { return line.starts_with('#'); }

 private:
  HKey root_;
};

}  // namespace mirabex::registry
