#include <memory>
#include <optional>
#include <ostream>

#include "cli/cli_main.h"
#include "cli/commands.h"
#include "cli/firmware_key_output.h"
#include "firmware/firmware_key.h"

namespace mirabex::cli {
namespace {

struct FirmwareKeyOptions {
  std::optional<std::string> tableFile;
  bool json = false;
};

int ShowFirmwareKey(const FirmwareKeyOptions& options, std::ostream& out, std::ostream& err) {
  const FirmwareKey key = firmware::ReadFirmwareKey(options.tableFile);
  if (!key.ok) {
    err << "mirabex-cli firmware-key: " << key.error << "\n";
    return kExitFailure;
  }
  if (options.json) {
    out << FirmwareKeyJson(key).dump(2) << "\n";
  } else {
    PrintFirmwareKeyRows(key, out);
  }
  return kExitSuccess;
}

}  // namespace

void AddFirmwareTableOption(CLI::App& command, std::optional<std::string>& tableFile) {
  command
      .add_option("--firmware-table", tableFile,
                  "read the firmware's key table (MSDM) from this dump instead of the running machine")
      ->type_name("FILE");
}

Action AddFirmwareKeyCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "firmware-key", "Print the Windows key that the machine's firmware holds (the ACPI table MSDM)");
  auto options = std::make_shared<FirmwareKeyOptions>();
  AddFirmwareTableOption(*command, options->tableFile);
  command->add_flag("--json", options->json, "print JSON instead of text");
  return [options](std::ostream& out, std::ostream& err) { return ShowFirmwareKey(*options, out, err); };
}

}  // namespace mirabex::cli
