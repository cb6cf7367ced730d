#pragma once

// The small modal dialog in which the whole program shows its messages (one
// "&Ok") and asks its questions ("&Ok" and "&Cancel"). It is made afresh for
// every use, so each use starts from the same design; the answer outlives it
// in ConfirmationOk.

#include <QDialog>
#include <functional>
#include <string_view>

class QLabel;
class QPushButton;
class QTextEdit;

namespace mirabex::ui {

// The answer to the last question: false at start, true after "&Ok" of a
// question, false after its "&Cancel". Acknowledging a message leaves it.
inline bool ConfirmationOk = false;

class ConfirmationFrm final : public QDialog {
  Q_OBJECT

 public:
  ConfirmationFrm();

  // The message; CR LF line breaks show as line breaks.
  void SetMessage(std::string_view ansiText);
  // Offers "&Ok" and "&Cancel" in place of the single "&Ok".
  void MakeQuestion();
  // Centres the dialog on the screen and runs it modally until a button closes it.
  void RunModal();

  QLabel* Label2;
  QTextEdit* TxtMsg;
  QPushButton* Image1;  // "&Ok" of a question
  QPushButton* Image3;  // "&Ok" of a message
  QPushButton* Image2;  // "&Cancel" of a question

 protected:
  void paintEvent(QPaintEvent* event) override;
  void reject() override;
};

// Shows the message and returns once it has been acknowledged.
void ShowResultMessage(std::string_view ansiText);
// Asks the question and returns the answer, ConfirmationOk.
bool AskResultQuestion(std::string_view ansiText);

// How the dialog runs modally; tests answer it in place of a user. An empty
// function restores the real modal run.
using ModalRun = std::function<void(ConfirmationFrm& dialog)>;
void SetConfirmationModalRun(ModalRun run);

}  // namespace mirabex::ui
