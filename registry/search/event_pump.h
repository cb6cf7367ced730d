#pragma once

// The registry search yields to its owner's message loop through this port,
// once per sub key, so that a window stays responsive and can ask for a stop
// while the search runs inside one of its handlers.

namespace mirabex::registry {

class EventPump {
 public:
  virtual ~EventPump() = default;

  // Runs whatever is pending (window messages, a stop request) and returns.
  virtual void Pump() = 0;
};

// For callers without a message loop.
class NoEventPump final : public EventPump {
 public:
  void Pump() override {}
};

}  // namespace mirabex::registry
