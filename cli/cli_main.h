#pragma once

#include <iosfwd>

namespace mirabex::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the command-line tool; its output and errors go to the given streams.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The same, reading standard input from `in`.
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace mirabex::cli
