#include "bench/child_process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mirabex::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The process started, or 0.
pid_t Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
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

}  // namespace

void BestRun::Add(const ChildRun& run) {
  seconds = std::min(seconds, run.seconds);
  cpuSeconds = std::min(cpuSeconds, run.cpuSeconds);
  peakMiB = std::max(peakMiB, run.peakMiB);
}

ChildRun RunMeasured(const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const pid_t pid = Spawn(argv);
  if (pid == 0) return {};
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return {};
  const double seconds = SecondsSince(start);
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const auto secondsOf = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return {ok, seconds, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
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
