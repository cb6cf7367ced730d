#pragma once

// The Windows panel Frame2: the NT family's version, key, service pack,
// owner, organization and product ID, with the report, key-change and
// owner-change buttons.

class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mirabex::ui {

struct WindowsPanel {
  QFrame* Frame2;
  QFrame* Frame3;          // the inner frame around the boxes
  QLineEdit* Text1;        // Windows Version
  QLineEdit* Text2;        // Product Key
  QLineEdit* Text25;       // Service Pack
  QLineEdit* Text3;        // Owner
  QLineEdit* Text4;        // Organization
  QLineEdit* Text24;       // Product ID
  QPushButton* Command4;   // "Copy"
  QPushButton* Command5;   // "Save"
  QPushButton* Command6;   // "Print"
  QPushButton* Command7;   // "Encrypt"
  QPushButton* Command10;  // "Change Key"
  QPushButton* Command8;   // "Modify Info"
};

WindowsPanel BuildWindowsPanel(QWidget& window);

}  // namespace mirabex::ui
