#pragma once

#include <string>
#include <string_view>

namespace mirabex::platform {

// The desktop's clipboard, as plain ANSI text. Each call reports whether it
// worked, so that a caller can go on with the next step either way.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool Clear() = 0;
  virtual bool SetText(std::string_view ansiText) = 0;
  virtual std::string Text() = 0;
};

}  // namespace mirabex::platform
