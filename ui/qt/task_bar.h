#pragma once

class QWidget;

namespace mirabex::ui {

// Asks the window system not to list the window in its task bar or pager.
// Call before the window is first shown; where the window system has no
// such request, nothing happens.
void KeepOutOfTaskBar(QWidget& window);

}  // namespace mirabex::ui
