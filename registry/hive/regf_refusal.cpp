#include "registry/hive/regf_refusal.h"

#include "core/hex_text.h"

namespace mirabex::registry {

std::string RegfRefusal::Text() const {
  if (!what) return {};
  return std::string(what) + " at " + text::PrefixedHex(offset) + " " + fault;
}

}  // namespace mirabex::registry
