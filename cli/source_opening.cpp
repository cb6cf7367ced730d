#include "cli/source_opening.h"

#include <ostream>

#include "cli/cli_main.h"
#include "registry/source/process_end.h"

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

int TellDamageMetSinceOpening(registry::OpenedSource&& source, std::ostream& err, int exitCode) {
  const registry::LaterDamage later = registry::DamageMetSinceOpening(source);
  registry::LeaveToProcessEnd(std::move(source));
  const char* kind = later.changedWhileRead ? "mirabex-cli: " : "mirabex-cli: warning: ";
  for (const std::string& warning : later.warnings) err << kind << warning << "\n";
  return later.changedWhileRead ? kExitFailure : exitCode;
}

registry::FormatComplaint ComplainTo(std::ostream& err) {
  return [&err](const std::string& message) { err << message << "\n"; };
}

}  // namespace mirabex::cli
