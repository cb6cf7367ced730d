#pragma once

// How the key box Text2 and the product-ID box Text24 of the Windows panel
// react. The mouse over either box re-reads its value and lights it up; the
// mouse over their inner frame re-reads both and turns them back. An edit of
// the key box is undone by a fresh read, and a key press in the product-ID
// box is preceded by one. There is no mouse-leave: the frame undoes the look.

#include <QObject>
#include <functional>
#include <string>

#include "ui/main/windows_panel.h"

namespace mirabex::ui {

class HoverEffects final : public QObject {
 public:
  using Reader = std::function<std::string()>;  // ANSI

  HoverEffects(const WindowsPanel& panel, Reader readKey, Reader readProductId);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshKey();
  void RefreshProductId();

  WindowsPanel panel_;
  Reader readKey_;
  Reader readProductId_;
};

}  // namespace mirabex::ui
