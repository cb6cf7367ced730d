#pragma once

#include "platform/event_pump.h"

namespace mirabex::platform {

// Runs the Qt events that are waiting, then returns.
class QtEventPump final : public EventPump {
 public:
  void PumpEvents() override;
};

}  // namespace mirabex::platform
