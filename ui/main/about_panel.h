#pragma once

// The About panel Frame1: the licence agreement, the disclaimer link and the
// notices.

#include <string>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace mirabex::ui {

class LinkLabel;

struct AboutPanel {
  QFrame* Frame1;
  QLabel* Label37;         // "License Agreement!"
  LinkLabel* Label10;      // "Disclaimer"
  QLabel* Label34;         // the disclaimer
  QLabel* Label35;         // the trademark notice
  QPlainTextEdit* Text12;  // the licence agreement
};

AboutPanel BuildAboutPanel(QWidget& window);

// The licence agreement's wording, naming the maker and its addresses (ANSI).
std::string LicenceAgreementText();

}  // namespace mirabex::ui
