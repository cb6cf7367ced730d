// The window program as its WinMain starts it: its command line through the
// one start-up, what it says in message boxes, and its Win32 windows.

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

#include "platform/win32/win32_desktop.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/window_program.h"
#include "tests/support/temp_dir.h"
#include "tests/windows/win32/win32_test_support.h"
#include "ui/win32/win32_toolkit.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;

// The static control that holds a message box's text.
constexpr int kMessageBoxText = 0xFFFF;

struct Win32ProgramRun {
  int exitCode = -1;
  std::vector<std::string> boxes;  // "title: text" of each message box, in turn
  std::string caption;             // of the main window, as it ran
  std::string owner;
};

struct MessageBoxSearch {
  HWND found = nullptr;
};

BOOL CALLBACK MatchMessageBox(HWND handle, LPARAM data) {
  char className[16] = {};
  GetClassNameA(handle, className, sizeof className);
  if (std::string_view(className) == "#32770" && IsWindowVisible(handle)) {
    reinterpret_cast<MessageBoxSearch*>(data)->found = handle;
  }
  return TRUE;
}

// Where the timer of a run keeps what it saw, between its ticks.
struct Watch {
  Win32ProgramRun* run = nullptr;
  int ticksLeft = 0;
};
Watch& CurrentWatch() {
  static Watch watch;
  return watch;
}

// Answers each message box the program shows with OK, and once its main
// window is shown, reads it and presses its exit button, as a person would.
void CALLBACK WatchTheProgram(HWND, UINT, UINT_PTR timer, DWORD) {
  Watch& watch = CurrentWatch();
  MessageBoxSearch search;
  EnumThreadWindows(GetCurrentThreadId(), &MatchMessageBox, reinterpret_cast<LPARAM>(&search));
  if (search.found) {
    char title[256] = {};
    char text[4096] = {};
    GetWindowTextA(search.found, title, sizeof title);
    GetDlgItemTextA(search.found, kMessageBoxText, text, sizeof text);
    watch.run->boxes.push_back(std::string(title) + ": " + text);
    PostMessageA(search.found, WM_COMMAND, IDOK, 0);
    return;
  }
  if (ui::win32::Win32Window* main = ShownWindow(form1::kDesign.name)) {
    KillTimer(nullptr, timer);
    watch.run->caption = TextOf(main->Handle());
    watch.run->owner = TextOf(Find(*main, form1::kOwnerBox));
    Click(Find(*main, form1::kExitButton));
  } else if (--watch.ticksLeft == 0) {
    KillTimer(nullptr, timer);
    ADD_FAILURE() << "the program showed no main window";
    PostQuitMessage(1);
  }
}

Win32ProgramRun RunWin32Program(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "mirabex.exe");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  Win32ProgramRun run;
  CurrentWatch() = {&run, 500};
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, &WatchTheProgram);
  platform::win32::Win32StandardMessageBox messageBox;
  presenters::MessageBoxConsole console(messageBox);
  run.exitCode = presenters::RunWindowProgram(static_cast<int>(argv.size()), argv.data(), console,
                                              [] { return std::make_unique<ui::win32::Win32Toolkit>(); });
  KillTimer(nullptr, timer);
  PumpMessages();
  return run;
}

TEST(Win32ProgramStart, ReadsItsCommandLineThroughTheOneStartUpAndSaysItInMessageBoxes) {
  const Win32ProgramRun help = RunWin32Program({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  ASSERT_EQ(help.boxes.size(), 1u);
  EXPECT_TRUE(help.boxes[0].starts_with("Mirabex 1.73: Shows the product keys")) << help.boxes[0];
  EXPECT_NE(help.boxes[0].find("--source"), std::string::npos) << help.boxes[0];

  const Win32ProgramRun version = RunWin32Program({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  ASSERT_EQ(version.boxes.size(), 1u);
  EXPECT_TRUE(version.boxes[0].starts_with("Mirabex 1.73: mirabex 1.73")) << version.boxes[0];

  const Win32ProgramRun extra = RunWin32Program({"extra", "--source", "demo"});
  EXPECT_EQ(extra.exitCode, 2);
  EXPECT_EQ(extra.boxes, std::vector<std::string>{"Mirabex 1.73: mirabex: The following argument was not expected: "
                                                  "extra\nRun 'mirabex --help' for usage."});
  EXPECT_EQ(extra.caption, "");
}

TEST(Win32ProgramStart, ShowsItsMainWindowOnTheSourceNamedOrSaysWhyItCannot) {
  TempDir dir;
  WriteFileBytes(dir / "xp.reg",
                 "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
                 "\"RegisteredOwner\"=\"Ada Sample\"\r\n");
  const std::string source = (dir / "xp.reg").string();
  const Win32ProgramRun run = RunWin32Program({"--source=" + source});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.caption, "Mirabex 1.73 Final - " + source);
  EXPECT_EQ(run.owner, "Ada Sample");
  EXPECT_EQ(run.boxes, std::vector<std::string>{});

  const std::string missing = (dir / "missing.reg").string();
  const Win32ProgramRun refused = RunWin32Program({"--source", missing});
  EXPECT_EQ(refused.exitCode, 1);
  ASSERT_EQ(refused.boxes.size(), 1u);
  EXPECT_NE(refused.boxes[0].find(missing), std::string::npos) << refused.boxes[0];
  EXPECT_EQ(refused.caption, "");
}

}  // namespace
}  // namespace mirabex::test
