#pragma once

// The navigation bar Frame11: the buttons that switch panels, open the other
// windows and web pages, and end the program.

class QFrame;
class QPushButton;
class QWidget;

namespace mirabex::ui {

struct NavigationBar {
  QFrame* Frame11;
  QPushButton* Command1;   // "Windows XP, Vista, 7"
  QPushButton* Command24;  // "Windows 98 / ME"
  QPushButton* Command25;  // "MS Office"
  QPushButton* Command29;  // "About"
  QPushButton* Command13;  // "Help/ Support", never enabled
  QPushButton* Command35;  // "Support on Forum"
  QPushButton* Command34;  // the home page's domain
  QPushButton* Command33;  // "Donate"
  QPushButton* Command36;  // "E&XIT"
};

NavigationBar BuildNavigationBar(QWidget& window);

}  // namespace mirabex::ui
