#include "bench/child_process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mirabex::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> ArgumentsOf(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  return args;
}

// The process started, or 0.
pid_t Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args = ArgumentsOf(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : 0;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The peak of the memory of `pid` itself, in MiB, from its status; 0 when it cannot be read.
double OwnPeakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// A child stopped before it runs the program, traced from its start where
// the system lets it be.
struct StoppedChild {
  pid_t pid = 0;
  bool traced = false;
};

StoppedChild ForkStopped(const std::vector<std::string>& argv) {
  std::vector<char*> args = ArgumentsOf(argv);
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) return {};
  const long traced =
      ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
  return {pid, traced == 0};
}

double SecondsOf(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

ChildRun Ended(int status, const rusage& usage, Clock::time_point start, double peakMiB) {
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, SecondsSince(start),
          SecondsOf(usage.ru_utime) + SecondsOf(usage.ru_stime), peakMiB};
}

// Without tracing, the peak the child's end reports: at least this process's own.
ChildRun RunUntraced(pid_t pid, Clock::time_point start) {
  ::kill(pid, SIGCONT);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return {};
  return Ended(status, usage, start, static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

void BestRun::Add(const ChildRun& run) {
  seconds = std::min(seconds, run.seconds);
  cpuSeconds = std::min(cpuSeconds, run.cpuSeconds);
  peakMiB = std::max(peakMiB, run.peakMiB);
}

// The rusage of a child's end would not do for its peak: Linux keeps the
// peak of the memory a process leaves on exec, which for a child started
// from this one (forked or spawned) is this process's own. The child is
// therefore stopped as it ends, still holding its memory, and asked.
ChildRun RunMeasured(const std::vector<std::string>& argv) {
  const StoppedChild child = ForkStopped(argv);
  if (child.pid == 0) return {};
  const auto start = Clock::now();
  if (!child.traced) return RunUntraced(child.pid, start);
  double peakMiB = 0;
  int signal = 0;
  for (;;) {
    ::ptrace(PTRACE_CONT, child.pid, nullptr, signal);
    int status = 0;
    rusage usage{};
    if (::wait4(child.pid, &status, 0, &usage) != child.pid) return {};
    if (WIFEXITED(status) || WIFSIGNALED(status)) return Ended(status, usage, start, peakMiB);
    const int event = status >> 16;
    if (event == PTRACE_EVENT_EXIT) peakMiB = OwnPeakMiB(child.pid);
    // Signals other than the tracer's own stops go on to the child.
    signal = event == 0 && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
  }
}

ChildRun TimeToWindow(const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const pid_t pid = Spawn(argv);
  if (pid == 0) return {};
  const std::vector<std::string> ask = {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)};
  bool shown = false;
  while (!shown && SecondsSince(start) < 10) {
    shown = RunMeasured(ask).ok;
    if (!shown) ::usleep(2000);
  }
  const double seconds = SecondsSince(start);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {shown, seconds, 0, 0};
}

}  // namespace mirabex::bench
