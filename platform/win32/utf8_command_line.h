#pragma once

// The program's arguments in UTF-8, read from the command line Windows keeps
// in UTF-16. The ANSI arguments of main hold only what the code page can: a
// file name with any other character would arrive as "?" and name no file.

#include <string>
#include <vector>

namespace mirabex::platform {

// The program's name first, as argv has it. A lone surrogate, which UTF-8
// cannot carry, becomes U+FFFD.
std::vector<std::string> Utf8CommandLine();

}  // namespace mirabex::platform
