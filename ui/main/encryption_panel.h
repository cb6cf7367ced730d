#pragma once

// The encryption panel of the main window: encipher and decipher a key report
// under a key the user types, save it as a key file and open one again.

#include <QWidget>
#include <functional>
#include <string>

#include "platform/file_open_dialog.h"
#include "platform/folder_dialog.h"
#include "ui/main/save_in_chosen_folder.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace mirabex::ui {

class ExactTextEdit;

// What the panel needs from the window around it.
struct EncryptionPanelServices {
  platform::FolderDialog& folders;
  platform::FileOpenDialog& openDialog;
  ShowMessage showMessage;              // the result dialog with its message set, modally
  std::function<void()> showAboutPanel;  // what "Cancel" goes back to
};

class EncryptionPanel : public QWidget {
  Q_OBJECT

 public:
  explicit EncryptionPanel(EncryptionPanelServices services, QWidget* parent = nullptr);

  // Replaces the text area with a report, as the "Encrypt" buttons do.
  void SetReport(std::string ansiText);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void LayOut();
  void Connect();

  void OpenKeyFile();
  void SaveKeyFile();
  void Encipher();
  void Decipher();
  void Leave();
  void Clear();
  void MarkKeyLabelHovered();
  std::string Key() const;

  EncryptionPanelServices services_;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QWidget* frame15_ = nullptr;
  ExactTextEdit* text10_ = nullptr;
  QPushButton* command37_ = nullptr;
  QPushButton* command38_ = nullptr;
  QPushButton* command39_ = nullptr;
  QPushButton* command40_ = nullptr;
  QPushButton* command41_ = nullptr;
  QPushButton* command42_ = nullptr;
  QLabel* label12_ = nullptr;
  QLineEdit* text9_ = nullptr;
  QToolButton* showKey_ = nullptr;
  QLabel* label15_ = nullptr;
  QLineEdit* txtpath_ = nullptr;
};

}  // namespace mirabex::ui
