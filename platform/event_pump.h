#pragma once

namespace mirabex::platform {

// Lets a long piece of work inside a handler yield to the window system, so
// that a stop request or a window's closing can run nested inside it.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void PumpEvents() = 0;
};

}  // namespace mirabex::platform
