#pragma once

// Key lines of .reg files: [HKEY_LOCAL_MACHINE\SOFTWARE\...], the full path
// from a root, unescaped. [-...] deletes a key, which a file that describes a
// registry cannot do.

#include "registry/text/text_registry_dialect.h"

namespace mirabex::registry {

class RegFileDialect final : public TextRegistryDialect {
 public:
  explicit RegFileDialect(TextRegistryFormat format) : format_(format) {}

  TextRegistryFormat Format() const override { return format_; }
  std::string ParseKeyLine(std::string_view line, KeyLocation& key) const override;
  bool KeyPathInPlace(std::string_view line, HKey& root, std::string_view& below) const override;
  std::string NewSectionHeading(const KeyLocation& key, std::string_view newline) const override;
  bool IsOptionLine(std::string_view) const override { return false; }

 private:
  TextRegistryFormat format_;
};

}  // namespace mirabex::registry
