#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "cli/cli_main.h"
#include "tests/support/temp_dir.h"

namespace mirabex::test {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs mirabex-cli in-process with the given arguments and standard input,
// installing keys through `installer` (none: as off Windows).
inline CliRun RunMirabexCli(std::vector<std::string> arguments, const std::string& input = "",
                            platform::KeyInstaller* installer = nullptr) {
  arguments.insert(arguments.begin(), "mirabex-cli");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::RunCli(static_cast<int>(argv.size()), argv.data(), {in, installer}, out, err);
  return {status, out.str(), err.str()};
}

// `program` run as a process of its own, its output kept in `dir`.
inline CliRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& dir) {
  std::string command = "'" + program.string() + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir / "out"), ReadFileBytes(dir / "err")};
}

}  // namespace mirabex::test
