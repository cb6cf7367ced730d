#pragma once

// Where the main window's parts lie, in twips, and its colours.

#include <QColor>

#include "ui/controls.h"

class QFrame;
class QWidget;

namespace mirabex::ui::layout {

inline constexpr int kWindowWidth = 11085;
inline constexpr int kWindowHeight = 6660;

inline constexpr TwipsBox kWindowOutline{0, 0, 11055, 6615};
inline constexpr TwipsBox kTitleStrip{120, 120, 10935, 495};
inline constexpr TwipsBox kTitleText{240, 150, 10815, 495};
inline constexpr TwipsBox kBody{120, 720, 10800, 5775};
inline constexpr TwipsBox kNavigationBar{360, 840, 1935, 5055};
inline constexpr TwipsBox kPanelArea{2400, 840, 8295, 5055};
inline constexpr TwipsBox kStatusLine{360, 6000, 10335, 255};

// Navigation buttons, inside the bar.
inline constexpr int kNavigationButtonLeft = 120;
inline constexpr int kNavigationButtonWidth = 1695;
inline constexpr int kNavigationButtonHeight = 375;

// The value boxes of the Windows panel.
inline constexpr int kValueBoxWidth = 3975;

inline const QColor kDarkGreen(0, 128, 0);
inline const QColor kGreen(0, 192, 0);
inline const QColor kLightGrey(224, 224, 224);
inline const QColor kGrey(192, 192, 192);

// One of the four panels: white, borderless, all in the same place.
QFrame* MakePanelFrame(QWidget& window, const char* name);

}  // namespace mirabex::ui::layout
