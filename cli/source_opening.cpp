#include "cli/source_opening.h"

#include <ostream>

namespace mirabex::cli {

registry::OpenedSource OpenSourceTellingWhy(const std::vector<std::string>& sources, std::ostream& err) {
  registry::OpenedSource source = registry::OpenRegistrySource(sources);
  if (sources.empty()) {
    err << "mirabex-cli: no --source given, reading "
        << (source.live ? "the live registry" : "the bundled sample registry") << "\n";
  }
  if (!source.registry) {
    err << "mirabex-cli: " << source.error << "\n";
    return source;
  }
  for (const std::string& warning : source.warnings) err << "mirabex-cli: warning: " << warning << "\n";
  return source;
}

registry::FormatComplaint ComplainTo(std::ostream& err) {
  return [&err](const std::string& message) { err << message << "\n"; };
}

}  // namespace mirabex::cli
