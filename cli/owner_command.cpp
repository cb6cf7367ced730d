#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli/source_opening.h"
#include "presenters/main/command_line.h"
#include "core/ansi_text.h"
#include "presenters/main/owner_fields.h"
#include "registry/keys/registered_owner.h"

namespace mirabex::cli {
namespace {

struct OwnerOptions {
  std::vector<std::string> sources;
  std::optional<std::string> owner;         // UTF-8, as typed
  std::optional<std::string> organization;  // UTF-8, as typed
};

// The owner and organization of the panel start-up shows, and the key that
// panel's button writes them to.
struct OwnerPanel {
  std::string_view key;
  std::string owner;         // ANSI
  std::string organization;  // ANSI
};

OwnerPanel ShownOwnerPanel(registry::RegistryApi& registry, const registry::OpenedSource& source,
                           const registry::FormatComplaint& complain) {
  const presenters::StartupData data =
      presenters::GatherStartupData(registry, registry::ComputerNameOf(source), complain);
  const presenters::OwnerFields& fields = presenters::OwnerFieldsShownAtStart(data);
  return {fields.keyFullPath, data.*fields.owner, data.*fields.organization};
}

void PrintOwner(const OwnerPanel& panel, std::ostream& out) {
  out << "Owner:        " << ansi::ToUtf8(panel.owner) << "\n"
      << "Organization: " << ansi::ToUtf8(panel.organization) << "\n";
}

// What the change did, for the one line of a failure.
std::string WhatWasNotChanged(const registry::OwnerChange& change) {
  if (change.ownerWritten) return "the registered owner was changed, but the organization was not";
  if (change.organizationWritten) return "the registered organization was changed, but the owner was not";
  return "the registered owner and organization were not changed";
}

// A text the key's reader cannot take back would read as the failure text.
std::string TooLongToReadBack(const OwnerOptions& options) {
  const auto tooLong = [](const std::optional<std::string>& text) {
    return text && ansi::FromUtf8(*text).size() > registry::kLongestReadableString;
  };
  if (tooLong(options.owner)) return "owner";
  if (tooLong(options.organization)) return "organization";
  return {};
}

int Owner(const OwnerOptions& options, std::ostream& out, std::ostream& err) {
  if (const std::string field = TooLongToReadBack(options); !field.empty()) {
    err << "mirabex-cli owner: the new " << field << " is longer than " << registry::kLongestReadableString
        << " bytes in the code page, which could not be read back; nothing was changed\n";
    return kExitFailure;
  }
  registry::OpenedSource source = OpenSourceTellingWhy(options.sources, err);
  if (!source.registry) return kExitFailure;
  const registry::FormatComplaint complain = ComplainTo(err);
  OwnerPanel panel = ShownOwnerPanel(*source.registry, source, complain);
  if (!options.owner && !options.organization) {
    PrintOwner(panel, out);
    return TellDamageMetSinceOpening(std::move(source), err, kExitSuccess);
  }
  // What the window writes: both fields, the one not given as it stands.
  if (options.owner) panel.owner = ansi::FromUtf8(*options.owner);
  if (options.organization) panel.organization = ansi::FromUtf8(*options.organization);
  const registry::OwnerChange change =
      registry::WriteRegisteredOwner(*source.registry, panel.key, panel.owner, panel.organization, complain);
  if (!change.written) {
    err << "mirabex-cli owner: " << WhatWasNotChanged(change)
        << (change.failure.empty() ? std::string(" (the key cannot be written)") : ": " + change.failure) << "\n";
    return kExitFailure;
  }
  PrintOwner(panel, out);
  return kExitSuccess;
}

}  // namespace

Action AddOwnerCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "owner", "Print the registered owner and organization, or change them as the window's button does");
  auto options = std::make_shared<OwnerOptions>();
  presenters::AddSourceOption(*command, options->sources);
  command->add_option("--set-owner", options->owner, "the new registered owner");
  command->add_option("--set-organization", options->organization, "the new registered organization");
  return [options](std::ostream& out, std::ostream& err) { return Owner(*options, out, err); };
}

}  // namespace mirabex::cli
