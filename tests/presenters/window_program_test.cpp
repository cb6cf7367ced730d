// The window program's one start-up, on a toolkit of fakes: what its command
// line means, the source opened and reported, the program starter chosen for
// the source, and the main window built and run.

#include "presenters/main/window_program.h"

#include <gtest/gtest.h>

#include "presenters/keychange/frmchangekey_design.h"
#include "presenters/main/form1_design.h"
#include "presenters/office/form3_design.h"
#include "tests/support/fake_ports.h"
#include "tests/support/fake_window_view.h"
#include "tests/support/temp_dir.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;

using presenters::RunWindowProgram;

struct RecordingConsole final : presenters::ProgramConsole {
  std::vector<std::string> said;
  std::vector<std::string> complaints;
  void Say(std::string_view utf8Text) override { said.emplace_back(utf8Text); }
  void Complain(std::string_view utf8Text) override { complaints.emplace_back(utf8Text); }
};

// What the toolkit was given and asked for; it outlives the toolkit, which
// the start-up releases before it returns.
struct ToolkitRecord {
  bool made = false;
  FakePorts fakes;
  FakeWindowView mainWindow{presenters::form1::kDesign};
  std::vector<std::string> programsAskedFor;
  bool givenNoPrograms = false;  // the ports were given the starter that starts nothing
  std::optional<std::string> captionWhenRun;
  std::string ownerWhenRun;
};

class FakeToolkit final : public presenters::WindowToolkit {
 public:
  explicit FakeToolkit(ToolkitRecord& record) : r_(record) { r_.made = true; }
  platform::StandardMessageBox& StandardBox() override { return r_.fakes.messageBox; }
  std::unique_ptr<platform::ProgramStarter> MachinePrograms() override {
    r_.programsAskedFor.emplace_back("this machine");
    return std::make_unique<RecordingProgramStarter>();
  }
  std::unique_ptr<platform::ProgramStarter> WinePrefixPrograms(const std::filesystem::path& prefix) override {
    r_.programsAskedFor.push_back(prefix.string());
    return std::make_unique<RecordingProgramStarter>();
  }
  platform::DesktopPorts Ports(platform::ProgramStarter& programs) override {
    r_.givenNoPrograms = dynamic_cast<platform::NoProgramStarter*>(&programs) != nullptr;
    const platform::DesktopPorts ports = r_.fakes.Ports();
    return {ports.clipboard,    ports.printer, ports.folders,    ports.openDialog, ports.browser,
            ports.resultDialog, programs,      ports.messageBox, ports.events,     ports.keyInstaller};
  }
  presenters::WindowView& MainWindow() override { return r_.mainWindow; }
  std::unique_ptr<presenters::WindowView> MakeKeyEntryWindow() override {
    return std::make_unique<FakeWindowView>(presenters::frmchangekey::kDesign);
  }
  std::unique_ptr<presenters::WindowView> MakeOfficeWindow() override {
    return std::make_unique<FakeWindowView>(presenters::form3::kDesign);
  }
  int Run() override {
    r_.captionWhenRun = r_.mainWindow.caption;
    r_.ownerWhenRun = r_.mainWindow.Text(form1::kOwnerBox);
    return 0;
  }

 private:
  ToolkitRecord& r_;
};

struct Started {
  int exitCode = -1;
  RecordingConsole console;
  ToolkitRecord toolkit;
};

// Runs the program on `arguments` (those after its name).
std::unique_ptr<Started> Start(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "mirabex");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  auto started = std::make_unique<Started>();
  ToolkitRecord& record = started->toolkit;
  started->exitCode = RunWindowProgram(static_cast<int>(argv.size()), argv.data(), started->console,
                                       [&record] { return std::make_unique<FakeToolkit>(record); });
  return started;
}

// What the command line alone decides, before any window exists.
TEST(WindowProgram, AnswersHelpVersionAndBadUsageWithoutMakingAWindow) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    const char* said;       // the start of what is said, if anything
    const char* complaint;  // the start of the complaint, if any
  } cases[] = {
      {{"--help"}, 0, "Shows the product keys", nullptr},
      {{"-h"}, 0, "Shows the product keys", nullptr},
      {{"--version"}, 0, "mirabex 1.73", nullptr},
      {{"extra"}, 2, nullptr, "mirabex: The following argument was not expected: extra"},
      {{"--source"}, 2, nullptr, "mirabex: "},
      {{"--sauce", "demo"}, 2, nullptr, "mirabex: "},
  };
  for (const auto& c : cases) {
    const std::string given = c.arguments[0];
    const auto started = Start(c.arguments);
    EXPECT_EQ(started->exitCode, c.exitCode) << given;
    EXPECT_FALSE(started->toolkit.made) << given;
    ASSERT_EQ(started->console.said.size(), c.said ? 1u : 0u) << given;
    ASSERT_EQ(started->console.complaints.size(), c.complaint ? 1u : 0u) << given;
    if (c.said) {
      EXPECT_TRUE(started->console.said[0].starts_with(c.said)) << started->console.said[0];
      EXPECT_FALSE(started->console.said[0].ends_with("\n")) << given;
    }
    if (c.complaint) {
      EXPECT_TRUE(started->console.complaints[0].starts_with(c.complaint)) << started->console.complaints[0];
      EXPECT_TRUE(started->console.complaints[0].ends_with("Run 'mirabex --help' for usage.")) << given;
    }
  }
  EXPECT_NE(Start({"--help"})->console.said[0].find("--source"), std::string::npos);
}

TEST(WindowProgram, OpensTheSourceAndRunsTheMainWindowOnIt) {
  TempDir dir;
  WriteFileBytes(dir / "xp.reg",
                 "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\n"
                 "\"RegisteredOwner\"=\"Ada Sample\"\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--source", (dir / "xp.reg").string()}, {"--source=" + (dir / "xp.reg").string()},
        {"-s", (dir / "xp.reg").string()}}) {
    const auto started = Start(arguments);
    EXPECT_EQ(started->exitCode, 0) << arguments[0];
    ASSERT_TRUE(started->toolkit.made) << arguments[0];
    EXPECT_EQ(started->toolkit.ownerWhenRun, "Ada Sample") << arguments[0];
    EXPECT_EQ(started->toolkit.captionWhenRun, "Mirabex 1.73 Final - " + (dir / "xp.reg").string());
    EXPECT_TRUE(started->toolkit.fakes.messageBox.shown.empty());
    EXPECT_TRUE(started->console.said.empty() && started->console.complaints.empty());
  }
}

TEST(WindowProgram, ASourceThatCannotBeOpenedIsToldAndNoWindowRuns) {
  TempDir dir;
  const auto started = Start({"--source", (dir / "missing.reg").string()});
  EXPECT_EQ(started->exitCode, 1);
  ASSERT_TRUE(started->toolkit.made);
  ASSERT_EQ(started->toolkit.fakes.messageBox.shown.size(), 1u);
  EXPECT_NE(started->toolkit.fakes.messageBox.shown[0].text.find("missing.reg"), std::string::npos);
  EXPECT_EQ(started->toolkit.captionWhenRun, std::nullopt);
}

// Word and Project start only inside the Wine prefix being read (or on the
// machine whose own registry is read, which only Windows has).
TEST(WindowProgram, StartsProgramsOnlyInsideTheWinePrefixItReads) {
  TempDir prefix;
  WriteFileBytes(prefix / "system.reg", "WINE REGISTRY Version 2\n\n[Software\\\\A] 1700000000\n");
  const auto wine = Start({"--source", prefix.Path().string()});
  ASSERT_TRUE(wine->toolkit.made);
  EXPECT_EQ(wine->toolkit.programsAskedFor, std::vector<std::string>{prefix.Path().string()});
  EXPECT_FALSE(wine->toolkit.givenNoPrograms);

  const auto demo = Start({"--source", "demo"});
  ASSERT_TRUE(demo->toolkit.made);
  EXPECT_TRUE(demo->toolkit.programsAskedFor.empty());
  EXPECT_TRUE(demo->toolkit.givenNoPrograms);
}

}  // namespace
}  // namespace mirabex::test
