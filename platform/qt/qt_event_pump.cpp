#include "platform/qt/qt_event_pump.h"

#include <QCoreApplication>

namespace mirabex::platform {

void QtEventPump::PumpEvents() { QCoreApplication::processEvents(); }

}  // namespace mirabex::platform
