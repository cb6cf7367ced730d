#include <ostream>

#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli/machine_report.h"
#include "cli/source_opening.h"
#include "presenters/main/command_line.h"

namespace mirabex::cli {
namespace {

struct ReportOptions {
  std::vector<std::string> sources;
  MachineReportOptions report;
  bool json = false;
  bool withoutOffice = false;
};

int Report(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  registry::OpenedSource source = OpenSourceTellingWhy(options.sources, err);
  if (!source.registry) return kExitFailure;
  MachineReportOptions reportOptions = options.report;
  reportOptions.withOffice = !options.withoutOffice;
  const MachineReport report = ReadMachineReport(source, reportOptions, ComplainTo(err));
  if (options.json) {
    nlohmann::ordered_json json = MachineReportJson(report);
    // The disk images read, with the partition and the hive files used of each.
    for (const registry::ImageUsed& image : source.images) {
      json["images"].push_back({{"image", image.image}, {"partition", image.partition}, {"hives", image.hives}});
    }
    out << DumpJson(json, 2) << "\n";
  } else {
    PrintMachineReport(report, out);
  }
  return TellDamageMetSinceOpening(std::move(source), err, kExitSuccess);
}

}  // namespace

void AddNoOfficeFlag(CLI::App& command, bool& withoutOffice) {
  command.add_flag("--no-office", withoutOffice,
                   "leave the Office products out: finding them walks all of HKLM\\SOFTWARE\\Microsoft\\Office, "
                   "which on a big registry takes longer than the rest of the report");
}

Action AddReportCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "report", "Print what the main window shows for a registry source, and every Office product it holds");
  auto options = std::make_shared<ReportOptions>();
  presenters::AddSourceOption(*command, options->sources);
  AddFirmwareTableOption(*command, options->report.firmwareTable);
  command->add_flag("--json", options->json, "print JSON instead of text");
  AddNoOfficeFlag(*command, options->withoutOffice);
  return [options](std::ostream& out, std::ostream& err) { return Report(*options, out, err); };
}

}  // namespace mirabex::cli
