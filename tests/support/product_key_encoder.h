#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/product_key_decoder.h"

namespace mirabex::test {

// The fifteen bytes that decode to `keyText` (25 alphabet characters, dashes ignored).
EncodedKey EncodeProductKey(std::string_view keyText);

// A 164-byte DigitalProductId record holding `keyText`.
std::vector<std::uint8_t> MakeDigitalProductId(std::string_view keyText, std::size_t size = 164);

}  // namespace mirabex::test
