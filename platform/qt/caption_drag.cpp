#include "platform/qt/caption_drag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace mirabex::platform {
namespace {

void StartSystemMove(QWidget& window) {
  // A window system that cannot move the window leaves it where it is.
  if (QWindow* handle = window.windowHandle()) handle->startSystemMove();
}

WindowDragStarter& Starter() {
  static WindowDragStarter starter = StartSystemMove;
  return starter;
}

class CaptionDragFilter final : public QObject {
 public:
  explicit CaptionDragFilter(QWidget& handle) : QObject(&handle), handle_(handle) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() == Qt::LeftButton) {
      Starter()(*handle_.window());
    }
    return false;
  }

 private:
  QWidget& handle_;
};

}  // namespace

void MakeCaptionDragHandle(QWidget& handle) { handle.installEventFilter(new CaptionDragFilter(handle)); }

void SetWindowDragStarter(WindowDragStarter starter) {
  Starter() = starter ? std::move(starter) : WindowDragStarter(StartSystemMove);
}

}  // namespace mirabex::platform
