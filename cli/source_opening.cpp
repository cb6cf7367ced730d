#include "cli/source_opening.h"

#include <ostream>
#include <vector>

#include "cli/cli_main.h"

namespace mirabex::cli {
namespace {

// Held from a static, where a leak checker sees it still in use.
void LeaveToProcessEnd(registry::OpenedSource source) {
  static auto* const left = new std::vector<registry::OpenedSource>;
  left->push_back(std::move(source));
}

}  // namespace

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
  LeaveToProcessEnd(std::move(source));
  const char* kind = later.changedWhileRead ? "mirabex-cli: " : "mirabex-cli: warning: ";
  for (const std::string& warning : later.warnings) err << kind << warning << "\n";
  return later.changedWhileRead ? kExitFailure : exitCode;
}

registry::FormatComplaint ComplainTo(std::ostream& err) {
  return [&err](const std::string& message) { err << message << "\n"; };
}

}  // namespace mirabex::cli
