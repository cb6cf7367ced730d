#include "tests/support/wine_runner.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace mirabex::test {

std::string MissingWine() {
  if (std::system("command -v wine >/dev/null 2>&1 && command -v wineboot >/dev/null 2>&1") == 0) return {};
  return "Wine is not installed (Debian: apt-get install wine), so no fresh prefix can be made";
}

std::string RunWine(const std::filesystem::path& prefix, const std::string& command) {
  // Exported, so that every command of a list works on the prefix.
  const std::string line = "unset DISPLAY WAYLAND_DISPLAY; export WINEDEBUG=-all WINEPREFIX='" + prefix.string() +
                           "'; { " + command + "; } 2>/dev/null; wineserver -w";
  std::string output;
  if (FILE* pipe = ::popen(line.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

void RemoveWineServerFolder(const std::filesystem::path& prefix) {
  std::string name = ReadFileBytes(prefix / "wineserver");
  while (!name.empty() && (name.back() == '\n' || name.back() == '\0')) name.pop_back();
  if (name.starts_with("wine-") && name.find('/') == std::string::npos) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / name, ignored);
  }
}

}  // namespace mirabex::test
