#include "ui/main/hover_effects.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/qt/qt_text.h"
#include "ui/controls.h"

namespace mirabex::ui {
namespace {

const QColor kHighlight(51, 153, 204);
constexpr double kHighlightPoints = 11;
constexpr double kRestPoints = 10;

void Style(QLineEdit& box, double points, const QColor& colour) {
  QFont font = box.font();
  font.setPointSizeF(points);
  box.setFont(font);
  SetTextColour(box, colour);
}

void Fill(QLineEdit& box, const std::string& ansi) {
  const QString text = platform::ToQString(ansi);
  // The same text is no change, so the key box's undo stops here.
  if (box.text() != text) box.setText(text);
}

bool IsOverFrameItself(const QFrame& frame, const QEvent& event) {
  const auto& move = static_cast<const QMouseEvent&>(event);
  return frame.childAt(move.position().toPoint()) == nullptr;
}

}  // namespace

HoverEffects::HoverEffects(const WindowsPanel& panel, Reader readKey, Reader readProductId)
    : QObject(panel.Frame3), panel_(panel), readKey_(std::move(readKey)), readProductId_(std::move(readProductId)) {
  for (QWidget* watched : {static_cast<QWidget*>(panel_.Text2), static_cast<QWidget*>(panel_.Text24),
                           static_cast<QWidget*>(panel_.Frame3)}) {
    watched->setMouseTracking(true);
    watched->installEventFilter(this);
  }
  connect(panel_.Text2, &QLineEdit::textChanged, this, [this] { RefreshKey(); });
}

bool HoverEffects::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == panel_.Text2) {
      RefreshKey();
      Style(*panel_.Text2, kHighlightPoints, kHighlight);
    } else if (watched == panel_.Text24) {
      RefreshProductId();
      Style(*panel_.Text24, kHighlightPoints, kHighlight);
    } else if (watched == panel_.Frame3 && IsOverFrameItself(*panel_.Frame3, *event)) {
      RefreshKey();
      RefreshProductId();
      Style(*panel_.Text2, kRestPoints, Qt::black);
      Style(*panel_.Text24, kRestPoints, Qt::black);
    }
  } else if (event->type() == QEvent::KeyPress && watched == panel_.Text24) {
    RefreshProductId();  // the key press itself then goes on as typed
  }
  return false;
}

void HoverEffects::RefreshKey() { Fill(*panel_.Text2, readKey_()); }

void HoverEffects::RefreshProductId() { Fill(*panel_.Text24, readProductId_()); }

}  // namespace mirabex::ui
