#pragma once

#include <string_view>

namespace mirabex::platform {

// The default printer. Lines collect in one document, which goes to the
// printer when the printer object ends with the program.
class Printer {
 public:
  virtual ~Printer() = default;
  // Prints the text as a line of its own; with no printer, or on a printer
  // error, the line is skipped silently.
  virtual void PrintLine(std::string_view ansiLine) = 0;
};

}  // namespace mirabex::platform
