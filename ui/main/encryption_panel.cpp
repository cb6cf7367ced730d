#include "ui/main/encryption_panel.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/ansi_text.h"
#include "core/key_reports.h"
#include "core/text_cipher.h"
#include "platform/pick_file_to_open.h"
#include "platform/text_file.h"
#include "ui/main/exact_text_edit.h"

namespace mirabex::ui {
namespace {

constexpr char kOpenTitle[] = "Select file to open! The File Ends with .qmx";
constexpr char kKeyFileFilter[] = "MirabexFiles *.qmx|*.qmx";

// The panel area of the main window, 8295 x 5055 twips.
constexpr QSize kPanelSize(553, 337);
constexpr QRect kFrame15(146, 0, 407, 337);
constexpr int kMargin = 8;
constexpr int kButtonTop = 216;
constexpr int kButtonWidth = 61;
constexpr int kButtonGap = 5;
constexpr int kButtonHeight = 25;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QLabel* NoteLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = Named(new QLabel(text, parent), name);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace

EncryptionPanel::EncryptionPanel(EncryptionPanelServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName("Frame9");
  setFixedSize(kPanelSize);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  CreateControls();
  LayOut();
  Connect();
}

void EncryptionPanel::CreateControls() {
  label1_ = NoteLabel("Label1", "Encryption and Dcryption Process can be seen here", this);
  label2_ = NoteLabel("Label2",
                      "A Encryption Key can Make Your Keys Encryption More Stronger! Enter Carefully, the one which "
                      "you can remember and note it down some where!",
                      this);
  auto* frame = Named(new QFrame(this), "Frame15");
  frame->setFrameShape(QFrame::Box);
  frame15_ = frame;

  text10_ = Named(new ExactTextEdit(frame15_), "Text10");
  text10_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text10_->setTabChangesFocus(true);  // Tab keeps its place in the tab order
  command37_ = Named(new QPushButton("&........", frame15_), "Command37");
  command38_ = Named(new QPushButton("Sa&ve", frame15_), "Command38");
  command39_ = Named(new QPushButton("Encrypt", frame15_), "Command39");
  command40_ = Named(new QPushButton("DeCrypt", frame15_), "Command40");
  command41_ = Named(new QPushButton("Cancel", frame15_), "Command41");
  command42_ = Named(new QPushButton("Clear", frame15_), "Command42");

  label12_ = Named(new QLabel("Encryption Key", frame15_), "Label12");
  label12_->setMouseTracking(true);
  label12_->installEventFilter(this);
  // The key is a secret: it is masked, and shown only while the user asks.
  text9_ = Named(new QLineEdit(frame15_), "Text9");
  text9_->setEchoMode(QLineEdit::Password);
  showKey_ = Named(new QToolButton(frame15_), "ShowKey");
  showKey_->setText("Sho&w");
  showKey_->setCheckable(true);
  showKey_->setFocusPolicy(Qt::NoFocus);  // outside the panel's tab order
  showKey_->setToolTip("Show the encryption key while this is pressed in");

  label15_ = NoteLabel("Label15",
                       "You Must Provide the Same Encryption Key as You Entered while Encrypting IT., If it was "
                       "blank then leave it blank..",
                       frame15_);
  SetTextColour(label15_, Qt::red);

  txtpath_ = Named(new QLineEdit(this), "Txtpath");
  txtpath_->hide();

  QWidget::setTabOrder(text9_, text10_);
  QWidget* previous = text10_;
  for (QWidget* button : {command37_, command38_, command39_, command40_, command41_, command42_}) {
    QWidget::setTabOrder(previous, button);
    previous = button;
  }
}

void EncryptionPanel::LayOut() {
  label1_->setGeometry(kMargin, kMargin, kFrame15.left() - 2 * kMargin, 40);
  label2_->setGeometry(kMargin, 56, kFrame15.left() - 2 * kMargin, 150);
  frame15_->setGeometry(kFrame15);
  const int innerWidth = kFrame15.width() - 2 * kMargin;
  text10_->setGeometry(kMargin, kMargin, innerWidth, kButtonTop - 2 * kMargin);
  int left = kMargin;
  for (QPushButton* button : {command37_, command38_, command39_, command40_, command41_, command42_}) {
    button->setGeometry(left, kButtonTop, kButtonWidth, kButtonHeight);
    left += kButtonWidth + kButtonGap;
  }
  label12_->setGeometry(kMargin, 252, 90, 21);
  text9_->setGeometry(100, 250, 240, 23);
  showKey_->setGeometry(344, 250, kFrame15.width() - kMargin - 344, 23);
  label15_->setGeometry(kMargin, 280, innerWidth, 48);
}

void EncryptionPanel::Connect() {
  connect(command37_, &QPushButton::clicked, this, &EncryptionPanel::OpenKeyFile);
  connect(command38_, &QPushButton::clicked, this, &EncryptionPanel::SaveKeyFile);
  connect(command39_, &QPushButton::clicked, this, &EncryptionPanel::Encipher);
  connect(command40_, &QPushButton::clicked, this, &EncryptionPanel::Decipher);
  connect(command41_, &QPushButton::clicked, this, &EncryptionPanel::Leave);
  connect(command42_, &QPushButton::clicked, this, &EncryptionPanel::Clear);
  connect(showKey_, &QToolButton::toggled, this, [this](bool shown) {
    text9_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  });
}

void EncryptionPanel::SetReport(std::string ansiText) { text10_->SetAnsiText(ansiText); }

bool EncryptionPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label12_ && event->type() == QEvent::MouseMove) MarkKeyLabelHovered();
  return QWidget::eventFilter(watched, event);
}

void EncryptionPanel::MarkKeyLabelHovered() {
  SetTextColour(label12_, QColor(0, 0, 255));
  QFont font = label12_->font();
  font.setUnderline(true);
  label12_->setFont(font);
}

void EncryptionPanel::OpenKeyFile() {
  platform::OpenFileRequest request;
  request.DialogTitle = kOpenTitle;
  request.Filter = kKeyFileFilter;
  platform::PickFileToOpen(services_.openDialog, request);
  if (request.FileName.empty()) return;
  txtpath_->setText(QString::fromStdString(request.FileName));
  text10_->SetAnsiText(platform::ReadTextFile(request.FileName).text);
}

void EncryptionPanel::SaveKeyFile() {
  SaveInChosenFolder(services_.folders, services_.showMessage, reports::kKeyFileName, text10_->Utf8Text(),
                     OnSuccess::Confirm);
}

std::string EncryptionPanel::Key() const { return ansi::FromUtf16(text9_->text().toStdU16String()); }

void EncryptionPanel::Encipher() { text10_->SetAnsiText(EncryptText(text10_->AnsiText(), Key())); }

void EncryptionPanel::Decipher() { text10_->SetAnsiText(DecryptText(text10_->AnsiText(), Key())); }

void EncryptionPanel::Leave() {
  services_.showAboutPanel();
  hide();
}

void EncryptionPanel::Clear() {
  text9_->clear();
  text10_->clear();
}

}  // namespace mirabex::ui
