#include "ui/keychange/confirmation_frm.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

#include "platform/qt/caption_drag.h"
#include "platform/qt/qt_text.h"
#include "ui/controls.h"

namespace mirabex::ui {
namespace {

const QColor kBorderGreen(0, 192, 0);
const QColor kHeaderGreen(128, 255, 128);
const QColor kSilver(192, 192, 192);

// Client area 6630 x 3030 twips; the rest of the placing is ours.
const QSize kDialogSize(442, 202);
const QRect kHeaderBand(6, 6, 430, 30);
const QRect kBody(6, 42, 430, 154);
const int kButtonTop = 156;
const QSize kButtonSize(80, 28);

void RunExec(ConfirmationFrm& dialog) { dialog.exec(); }

ModalRun& Run() {
  static ModalRun run = RunExec;
  return run;
}

QPushButton* MakeAnswerButton(ConfirmationFrm& dialog, const char* name, const QString& caption, int left) {
  QPushButton* button = MakeButton(dialog, name, caption, QRect(QPoint(left, kButtonTop), kButtonSize));
  button->setAutoDefault(false);
  return button;
}

int CentredLeft(int width) { return (kDialogSize.width() - width) / 2; }

}  // namespace

ConfirmationFrm::ConfirmationFrm()
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      Label2(MakeLabel(*this, "Label2", "Message!", QRect(16, 12, 300, 20),
                       ControlFont("MS Sans Serif", 9.75, {.bold = true}))),
      TxtMsg(new QTextEdit(this)),
      Image1(MakeAnswerButton(*this, "Image1", "&Ok", CentredLeft(kButtonSize.width()) - 70)),
      Image3(MakeAnswerButton(*this, "Image3", "&Ok", CentredLeft(kButtonSize.width()))),
      Image2(MakeAnswerButton(*this, "Image2", "&Cancel", CentredLeft(kButtonSize.width()) + 70)) {
  setObjectName("ConfirmationFrm");
  setFixedSize(kDialogSize);
  setWindowModality(Qt::ApplicationModal);
  SetBackgroundColour(*this, Qt::white);

  TxtMsg->setObjectName("TxtMsg");
  TxtMsg->setGeometry(16, 50, 410, 100);
  TxtMsg->setFont(ControlFont("Tahoma", 9.75));
  TxtMsg->setFrameShape(QFrame::NoFrame);
  TxtMsg->setReadOnly(true);
  TxtMsg->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));

  Image1->hide();
  Image2->hide();
  connect(Image1, &QPushButton::clicked, this, [this] {
    ConfirmationOk = true;
    accept();
  });
  connect(Image2, &QPushButton::clicked, this, [this] {
    ConfirmationOk = false;
    QDialog::reject();
  });
  connect(Image3, &QPushButton::clicked, this, &QDialog::accept);

  platform::MakeCaptionDragHandle(*Label2);
}

void ConfirmationFrm::SetMessage(std::string_view ansiText) {
  TxtMsg->setPlainText(platform::ToQStringLines(ansiText));
  TxtMsg->setAlignment(Qt::AlignHCenter);
}

void ConfirmationFrm::MakeQuestion() {
  Image3->hide();
  Image1->show();
  Image2->show();
}

void ConfirmationFrm::RunModal() {
  CentreOnScreen(*this);
  Run()(*this);
}

// Escape, or a close by the window system, answers as "&Cancel" of a
// question and "&Ok" of a message do, so that it never counts as a yes.
void ConfirmationFrm::reject() {
  if (Image2->isVisibleTo(this)) {
    Image2->click();
  } else {
    Image3->click();
  }
}

void ConfirmationFrm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(kSilver, 3));
  painter.setBrush(Qt::white);
  painter.drawRect(kBody);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(kHeaderGreen);
  painter.drawRoundedRect(kHeaderBand, 8, 8);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(kBorderGreen, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ShowResultMessage(std::string_view ansiText) {
  ConfirmationFrm dialog;
  dialog.SetMessage(ansiText);
  dialog.RunModal();
}

bool AskResultQuestion(std::string_view ansiText) {
  ConfirmationFrm dialog;
  dialog.MakeQuestion();
  dialog.SetMessage(ansiText);
  dialog.RunModal();
  return ConfirmationOk;
}

void SetConfirmationModalRun(ModalRun run) { Run() = run ? std::move(run) : ModalRun(RunExec); }

}  // namespace mirabex::ui
