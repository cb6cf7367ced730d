#pragma once

// Moving a window without a system title bar by one of its controls: a mouse
// move over it with the left button alone held hands the move to the
// platform, once for each press, and the release ends it.

#include "presenters/view/window_view.h"

namespace mirabex::presenters {

class TitleDrag {
 public:
  void OnMouseDown(MouseButtons pressed);
  void OnMouseMove(WindowView& view, MouseButtons held);
  void OnMouseUp(WindowView& view);

 private:
  bool moving_ = false;  // the platform moves the window for this press
};

}  // namespace mirabex::presenters
