#include "presenters/view/title_drag.h"

namespace mirabex::presenters {

void TitleDrag::OnMouseDown(MouseButtons) {
  // A press after a move the platform ended on its own (its release never
  // reached the window) starts afresh.
  moving_ = false;
}

void TitleDrag::OnMouseMove(WindowView& view, MouseButtons held) {
  if (held != kLeftButton || moving_) return;
  moving_ = true;
  view.BeginWindowMove();
}

void TitleDrag::OnMouseUp(WindowView& view) {
  if (!moving_) return;
  moving_ = false;
  view.EndWindowMove();
}

}  // namespace mirabex::presenters
