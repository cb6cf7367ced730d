#pragma once

#include <string_view>

namespace mirabex::platform {

// Starts another program by its registered short name (as "Winword"), with
// the verb "Open" and in a normal window.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // False when the program could not be started.
  virtual bool Start(std::string_view ansiProgramName) = 0;
};

// Where no other program can be started: every start fails.
class NoProgramStarter final : public ProgramStarter {
 public:
  bool Start(std::string_view) override { return false; }
};

}  // namespace mirabex::platform
