#pragma once

#include <string_view>

namespace mirabex::registry {

// The bundled sample registry (data/sample.reg), built into the program so
// that it runs out of the box.
std::string_view SampleRegistryText();

}  // namespace mirabex::registry
