#pragma once

// Windows without a system title bar are moved by one of their own controls:
// moving the mouse over it with the left button alone held hands the drag to
// the window system, as if its title bar had been grabbed.

#include <functional>

class QWidget;

namespace mirabex::platform {

void MakeCaptionDragHandle(QWidget& handle);

// What handing the drag over does; tests record it in place of the window system.
using WindowDragStarter = std::function<void(QWidget& window)>;
void SetWindowDragStarter(WindowDragStarter starter);

}  // namespace mirabex::platform
