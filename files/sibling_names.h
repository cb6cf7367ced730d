#pragma once

// The names of the files this program keeps beside a file it replaces: the
// temporary file of a replacement and the one-time copy of the original.
// Each fits the file system's 255-byte limit for any legal name: a name too
// long to take the addition is shortened, and a hash of the whole name keeps
// shortened names of different files apart.

#include <cstdint>
#include <filesystem>

namespace mirabex::files {

// ".NAME.tmp-PROCESS-SERIAL", of the running process.
std::filesystem::path TemporaryPath(const std::filesystem::path& target);

// "NAME.mirabex-original".
std::filesystem::path OriginalCopyPath(const std::filesystem::path& target);

// The process that made `entry`, when it is a temporary file of `target`; 0 otherwise.
std::uint32_t TemporaryMaker(const std::filesystem::path& target, const std::filesystem::path& entry);

}  // namespace mirabex::files
