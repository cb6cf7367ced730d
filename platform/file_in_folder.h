#pragma once

#include <string>
#include <string_view>

namespace mirabex::platform {

// The path of a file of that name in the folder, joined with the system's own
// separator; a folder that already ends in one (a drive's root) gets no
// second, and a backslash that is part of a name elsewhere stays a character.
std::string FileInFolder(std::string_view folder, std::string_view fileName);

}  // namespace mirabex::platform
