#include "presenters/main/window_program.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <vector>

#include "core/ansi_text.h"
#include "core/program_version.h"
#include "presenters/main/command_line.h"
#include "presenters/main/form1_presenter.h"
#include "presenters/main/program_start.h"
#include "registry/source/process_end.h"
#include "registry/source/registry_source.h"

namespace mirabex::presenters {
namespace {

constexpr std::string_view kProgramName = "mirabex";

// What the command line asks for: the windows on these sources, or nothing
// more than what the console was told, with its exit code.
struct Request {
  bool showWindows = false;
  int exitCode = kProgramSucceeded;
  std::vector<std::string> sources;
};

Request ParseCommandLine(int argc, const char* const* argv, ProgramConsole& console) {
  CLI::App app{"Shows the product keys of an installed Windows and Microsoft Office.", std::string(kProgramName)};
  app.set_version_flag("--version", VersionLine(std::string(kProgramName)),
                       "Print the version and the commit it was built from");
  Request request;
  AddSourceOption(app, request.sources);
  try {
    ParseArguments(app, argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::string help = app.help();
    while (help.ends_with('\n')) help.pop_back();
    console.Say(help);
    return request;
  } catch (const CLI::CallForVersion& version) {
    console.Say(version.what());
    return request;
  } catch (const CLI::ParseError& error) {
    console.Complain(std::string(kProgramName) + ": " + error.what() + "\nRun '" + std::string(kProgramName) +
                     " --help' for usage.");
    request.exitCode = kProgramMisused;
    return request;
  }
  request.showWindows = true;
  return request;
}

// Word and Project are started only where the key was removed: on this
// machine when its own registry is read, inside the Wine prefix that is read.
std::unique_ptr<platform::ProgramStarter> ProgramsFor(const registry::OpenedSource& source, WindowToolkit& toolkit) {
  std::unique_ptr<platform::ProgramStarter> programs;
  if (source.live) {
    programs = toolkit.MachinePrograms();
  } else if (!source.winePrefix.empty()) {
    programs = toolkit.WinePrefixPrograms(source.winePrefix);
  }
  return programs ? std::move(programs) : std::make_unique<platform::NoProgramStarter>();
}

int ShowWindows(const std::vector<std::string>& sources, WindowToolkit& toolkit) {
  registry::OpenedSource source = registry::OpenRegistrySource(sources);
  if (!source.registry) {
    ReportUnopenableSource(toolkit.StandardBox(), source);
    return kProgramFailed;
  }
  ReportDamagedSource(toolkit.StandardBox(), source);
  const std::unique_ptr<platform::ProgramStarter> programs = ProgramsFor(source, toolkit);
  WindowView& window = toolkit.MainWindow();
  Form1Presenter presenter(
      window, *source.registry, registry::ComputerNameOf(source), toolkit.Ports(*programs),
      [&toolkit] { return toolkit.MakeKeyEntryWindow(); }, [&toolkit] { return toolkit.MakeOfficeWindow(); });
  window.SetCaption(TaskBarCaption(source));
  const int exitCode = toolkit.Run();
  // The windows are closed: what is left is the process's end.
  registry::LeaveToProcessEnd(std::move(source));
  return exitCode;
}

}  // namespace

void StreamConsole::Say(std::string_view utf8Text) { out_ << utf8Text << std::endl; }

void StreamConsole::Complain(std::string_view utf8Text) { err_ << utf8Text << std::endl; }

void MessageBoxConsole::Say(std::string_view utf8Text) {
  messageBox_.Show(ansi::FromUtf8(utf8Text), platform::MessageIcon::None);
}

void MessageBoxConsole::Complain(std::string_view utf8Text) {
  messageBox_.Show(ansi::FromUtf8(utf8Text), platform::MessageIcon::Warning);
}

int RunWindowProgram(int argc, const char* const* argv, ProgramConsole& console, const MakeToolkit& makeToolkit) {
  const Request request = ParseCommandLine(argc, argv, console);
  if (!request.showWindows) return request.exitCode;
  const std::unique_ptr<WindowToolkit> toolkit = makeToolkit();
  return ShowWindows(request.sources, *toolkit);
}

}  // namespace mirabex::presenters
