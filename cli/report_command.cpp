#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli/firmware_key_output.h"
#include "core/ansi_text.h"
#include "firmware/firmware_key.h"
#include "registry/source/registry_source.h"
#include "registry/startup_data.h"

namespace mirabex::cli {
namespace {

using registry::Panel;
using registry::StartupData;

struct Row {
  const char* label;  // as the panel shows it
  std::string StartupData::*box;
};

constexpr Row kWindowsRows[] = {
    {"Windows Version:", &StartupData::text1}, {"Product Key:", &StartupData::text2},
    {"Service Pack:", &StartupData::text25},   {"Owner:", &StartupData::text3},
    {"Organization:", &StartupData::text4},    {"Product ID:", &StartupData::text24},
};

constexpr Row kWindows98Rows[] = {
    {"Computer Name", &StartupData::text19},   {"Windows Version", &StartupData::text7},
    {"Product Key", &StartupData::text8},      {"Registered User", &StartupData::text14},
    {"Registered Organization", &StartupData::text15},
};

const char* PanelName(Panel panel) {
  switch (panel) {
    case Panel::About: return "About";
    case Panel::Windows: return "Windows";
    case Panel::Windows98: return "Windows 98 / ME";
    case Panel::Encryption: return "Encryption";
  }
  return "";
}

nlohmann::ordered_json RowsAsJson(const StartupData& data, std::span<const Row> rows) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const Row& row : rows) json[row.label] = ansi::ToUtf8(data.*row.box);
  return json;
}

// Shown where the registry is the running machine's, or a table is named.
using ShownFirmwareKey = std::optional<FirmwareKey>;

void PrintJson(const std::string& source, const StartupData& data, const ShownFirmwareKey& firmwareKey,
               std::ostream& out) {
  nlohmann::ordered_json json;
  json["source"] = source;
  json["visiblePanel"] = PanelName(data.visiblePanel);
  json["windowsPanel"] = RowsAsJson(data, kWindowsRows);
  json["windows98Panel"] = RowsAsJson(data, kWindows98Rows);
  json["buttons"] = {{"Windows 98 / ME", data.command24Enabled}, {"Change Key", data.command10Enabled}};
  if (firmwareKey) json["firmwareKey"] = FirmwareKeyJson(*firmwareKey);
  out << json.dump(2) << "\n";
}

void PrintRows(const StartupData& data, std::span<const Row> rows, std::ostream& out) {
  for (const Row& row : rows) PrintRow(row.label, ansi::ToUtf8(data.*row.box), out);
}

void PrintText(const std::string& source, const StartupData& data, const ShownFirmwareKey& firmwareKey,
               std::ostream& out) {
  const auto state = [](bool enabled) { return enabled ? "enabled" : "disabled"; };
  out << "Source: " << source << "\n"
      << "Shown panel: " << PanelName(data.visiblePanel) << "\n\n"
      << "Windows panel\n";
  PrintRows(data, kWindowsRows, out);
  out << "\nWindows 98 / ME panel\n";
  PrintRows(data, kWindows98Rows, out);
  out << "\nButtons\n";
  PrintRow("Windows 98 / ME", state(data.command24Enabled), out);
  PrintRow("Change Key", state(data.command10Enabled), out);
  if (firmwareKey) {
    out << "\nFirmware\n";
    PrintFirmwareKeyRows(*firmwareKey, out);
  }
}

struct ReportOptions {
  std::vector<std::string> sources;
  std::optional<std::string> firmwareTable;
  bool json = false;
};

int Report(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  registry::OpenedSource source = registry::OpenRegistrySource(options.sources);
  if (options.sources.empty()) {
    err << "mirabex-cli: no --source given, reading "
        << (source.live ? "the live registry" : "the bundled sample registry") << "\n";
  }
  if (!source.registry) {
    err << "mirabex-cli: " << source.error << "\n";
    return kExitFailure;
  }
  for (const std::string& warning : source.warnings) err << "mirabex-cli: warning: " << warning << "\n";
  const StartupData data = registry::GatherStartupData(*source.registry, registry::ComputerNameOf(source),
                                                       [&err](const std::string& message) { err << message << "\n"; });
  ShownFirmwareKey firmwareKey;
  if (source.live || options.firmwareTable) firmwareKey = firmware::ReadFirmwareKey(options.firmwareTable);
  if (options.json) {
    PrintJson(source.name, data, firmwareKey, out);
  } else {
    PrintText(source.name, data, firmwareKey, out);
  }
  return kExitSuccess;
}

}  // namespace

Action AddReportCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand("report", "Print what the main window shows for a registry source");
  auto options = std::make_shared<ReportOptions>();
  command->add_option("--source,-s", options->sources, registry::kSourceOptionHelp);
  AddFirmwareTableOption(*command, options->firmwareTable);
  command->add_flag("--json", options->json, "print JSON instead of text");
  return [options](std::ostream& out, std::ostream& err) { return Report(*options, out, err); };
}

}  // namespace mirabex::cli
