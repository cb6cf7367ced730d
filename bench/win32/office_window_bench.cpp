// The Office window's opening in the Win32 view, from "MS Office" until the
// window shows, with the search of its load yielding once per key; against
// mirabex-cli search with the same settings on the same source, run as a
// program of its own. Run under Wine:
//   wine mirabex_office_window_bench.exe SOURCE mirabex-cli.exe
// Target: at most 1.5 times the command line.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

#include "bench/office_search_command.h"
#include "bench/timed_first_show.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/form1_presenter.h"
#include "registry/source/registry_source.h"
#include "tests/support/fake_ports.h"
#include "ui/win32/main/form1.h"
#include "ui/win32/office/form3.h"
#include "ui/win32/win32_window.h"

namespace {

using namespace mirabex;
namespace form1 = presenters::form1;
constexpr int kRuns = 3;

// The program's seconds from start to end; negative when it cannot be run
// or fails.
double SecondsToRun(const std::vector<std::string>& argv) {
  std::string commandLine;
  for (const std::string& argument : argv) commandLine += "\"" + argument + "\" ";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const auto started = bench::TimedFirstShow::Clock::now();
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const double seconds = std::chrono::duration<double>(bench::TimedFirstShow::Clock::now() - started).count();
  return exitCode == 0 ? seconds : -1;
}

double SecondsToOfficeWindow(registry::RegistryApi& registry) {
  test::FakePorts fakes;
  platform::win32::Win32EventPump pump = ui::win32::WindowEventPump();
  const platform::DesktopPorts ports{
      fakes.clipboard, fakes.printer,    fakes.folders, fakes.openDialog,   fakes.browser, fakes.resultDialog,
      fakes.programs,  fakes.messageBox, pump,          &fakes.keyInstaller};
  ui::win32::Form1 main;
  bench::TimedFirstShow::Clock::time_point shownAt;
  presenters::Form1Presenter presenter(main, registry, "", ports, {}, [&main, &shownAt] {
    return std::make_unique<bench::TimedFirstShow>(std::make_unique<ui::win32::Form3>(main), shownAt);
  });
  main.RunModal();
  return bench::SecondsToOfficeWindow([&presenter] { presenter.OnClick(form1::kOfficeButton); }, shownAt);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mirabex_office_window_bench SOURCE MIRABEX-CLI\n");
    return 2;
  }
  const registry::OpenedSource source = registry::OpenRegistrySource({argv[1]});
  if (!source.registry) {
    std::fprintf(stderr, "mirabex_office_window_bench: %s\n", source.error.c_str());
    return 1;
  }
  double window = 1e9;
  double cli = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    window = std::min(window, SecondsToOfficeWindow(*source.registry));
    const double searched = SecondsToRun(bench::OfficeSearchCommand(argv[2], argv[1]));
    if (searched < 0) {
      std::fprintf(stderr, "mirabex_office_window_bench: %s search failed\n", argv[2]);
      return 1;
    }
    cli = std::min(cli, searched);
  }
  std::printf("Office window opening (Win32 view): %.3f s\nmirabex-cli search: %.3f s\nx_cli: %.2f (target <= 1.5)\n",
              window, cli, window / cli);
  return 0;
}
