#pragma once

// Runs a program as the user would, in a process of its own, and measures
// it: wall time and the peak of its own resident memory.

#include <string>
#include <vector>

namespace mirabex::bench {

struct ChildRun {
  bool ok = false;  // started and exited with status 0
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time: what a loaded machine changes least
  double peakMiB = 0;     // its own, not what it started from: the peak of the memory it held
};

// The fastest of several runs, and the highest peak among them.
struct BestRun {
  double seconds = 1e9;
  double cpuSeconds = 1e9;
  double peakMiB = 0;
  void Add(const ChildRun& run);
};

// Runs `argv` (argv[0] looked up on PATH) with its output sent nowhere.
ChildRun RunMeasured(const std::vector<std::string>& argv);

// Starts the window program `argv` and measures until it has a window on
// screen (asked of xdotool every few milliseconds, for at most ten seconds),
// then ends it. Needs an X display.
ChildRun TimeToWindow(const std::vector<std::string>& argv);

}  // namespace mirabex::bench
