#pragma once

// The Windows 98/ME panel Frame5: computer name, version, key, registered
// user and organization, with the owner-change and report buttons.

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mirabex::ui {

struct Windows98Panel {
  QFrame* Frame5;
  QGroupBox* Frame6;      // "Info!"
  QLineEdit* Text19;      // Computer Name
  QLineEdit* Text7;       // Windows Version
  QLineEdit* Text8;       // Product Key
  QLineEdit* Text14;      // Registered User
  QLineEdit* Text15;      // Registered Organization
  QPushButton* Command2;  // "Save Info"
  QPushButton* Command3;  // "Encrypt"
  QLabel* Label55;
};

Windows98Panel BuildWindows98Panel(QWidget& window);

}  // namespace mirabex::ui
