#pragma once

// A key given on the command line, or kept off it in a file.

#include <string>

#include "platform/text_file.h"

namespace mirabex::cli {

// The key as the windows take it: ANSI, a character the code page cannot
// hold becoming "?". `utf8Key` is used when `keyFile` is empty; a key file's
// closing line break is not part of the key.
platform::TextFileContent ReadKeyArgument(const std::string& utf8Key, const std::string& keyFile);

}  // namespace mirabex::cli
