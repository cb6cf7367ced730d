#include "ui/main/form1.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "core/key_reports.h"
#include "core/settings.h"
#include "platform/qt/caption_drag.h"
#include "platform/qt/open_web_address.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/standard_message_box.h"
#include "registry/keys/product_key_reader.h"
#include "registry/keys/registered_owner.h"
#include "registry/api/registry_path.h"
#include "ui/keychange/confirmation_frm.h"
#include "ui/main/encryption_panel.h"
#include "ui/main/hover_effects.h"
#include "ui/main/link_label.h"
#include "ui/main/main_window_layout.h"
#include "ui/main/report_actions.h"

namespace mirabex::ui {
namespace {

using registry::Panel;
using registry::StartupData;

constexpr std::string_view kWindowsOwnerChanged =
    "You have Successfully Changed, REGISTERED USER AND REGISTERED ORGANIZATION!";
constexpr std::string_view kWindows98OwnerChanged =
    "You have Successfull Changed REGISTERED USER AND REGISTERED ORGANIZATION!";
constexpr std::string_view kOwnerNotChanged =
    "Could not change REGISTERED USER AND REGISTERED ORGANIZATION! Administrative rights are needed to change them.";

constexpr const char* kStatusLine =
    "Mirabex 1.73 Final - Supports- Windows XP, Vista, 7, 32bit and 64 bit OS. MS Office XP,2003, 2007, 2010";

// A border of `width` drawn wholly inside `box`.
QRectF InsideBorder(const TwipsBox& box, int width) {
  const double half = width / 2.0;
  return QRectF(ToPixels(box)).adjusted(half, half, -half, -half);
}

void OpenOnClick(QPushButton* button, std::string_view address) {
  QObject::connect(button, &QPushButton::clicked, button, [address] { platform::OpenWebAddress(address); });
}

void ShowFormatComplaint(const std::string& ansiMessage) { platform::ShowStandardMessageBox(ansiMessage); }

// The result dialog, as the report actions show their messages.
void ShowMessageInResultDialog(const std::string& ansiMessage) { ShowResultMessage(ansiMessage); }

// Box texts travel to the file and clipboard actions in UTF-8, so that a save
// can still refuse a character the code page cannot hold.
std::string Utf8Text(const QLineEdit& box) { return box.text().toStdString(); }
std::string AnsiText(const QLineEdit& box) { return platform::ToAnsi(box.text()); }

}  // namespace

Form1::Form1(registry::RegistryApi& registry, std::string computerName, DesktopServices desktop)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      registry_(registry),
      desktop_(desktop),
      Label11(MakeLabel(*this, "Label11", platform::ToQString(" " + std::string(settings::kWindowCaption)),
                        ToPixels(layout::kTitleText), ControlFont("Tahoma", 9.75, {.bold = true}))),
      Label6(MakeLabel(*this, "Label6", kStatusLine, ToPixels(layout::kStatusLine), ControlFont("Tahoma", 8.25))),
      navigationBar(BuildNavigationBar(*this)),
      aboutPanel(BuildAboutPanel(*this)),
      windowsPanel(BuildWindowsPanel(*this)),
      windows98Panel(BuildWindows98Panel(*this)),
      Frame9(layout::MakePanelFrame(*this, "Frame9")),
      encryptionPanel(new EncryptionPanel({desktop.folders, desktop.openDialog, ShowMessageInResultDialog,
                                           [this] { ShowPanel(Panel::About); }},
                                          Frame9)) {
  setObjectName("Form1");
  setWindowTitle(platform::ToQString(settings::kWindowCaption));
  setFixedSize(TwipsToPixels(layout::kWindowWidth), TwipsToPixels(layout::kWindowHeight));
  setFont(ControlFont("Tahoma", 8.25));

  Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTextColour(*Label11, Qt::white);
  platform::MakeCaptionDragHandle(*Label11);

  new HoverEffects(
      windowsPanel, [this] { return registry::sGetXPCDKey(registry_); },
      [this] {
        return registry::ReadRegistryValue(registry_, registry::kNtCurrentVersionPath, "ProductID",
                                           ShowFormatComplaint);
      });
  encryptionPanel->setGeometry(Frame9->rect());
  ConnectNavigation();
  ConnectReports();
  ShowPanel(Panel::Windows);
  Load(std::move(computerName));
  CentreOnScreen(*this);
}

void Form1::Load(std::string computerName) {
  ApplyStartupData(registry::GatherStartupData(registry_, std::move(computerName), ShowFormatComplaint));
}

void Form1::ApplyStartupData(const StartupData& startup) {
  const std::pair<QLineEdit*, const std::string*> boxes[] = {
      {windowsPanel.Text1, &startup.text1},     {windowsPanel.Text2, &startup.text2},
      {windowsPanel.Text25, &startup.text25},   {windowsPanel.Text3, &startup.text3},
      {windowsPanel.Text4, &startup.text4},     {windowsPanel.Text24, &startup.text24},
      {windows98Panel.Text19, &startup.text19}, {windows98Panel.Text7, &startup.text7},
      {windows98Panel.Text8, &startup.text8},   {windows98Panel.Text14, &startup.text14},
      {windows98Panel.Text15, &startup.text15},
  };
  for (const auto& [box, text] : boxes) box->setText(platform::ToQString(*text));
  navigationBar.Command24->setEnabled(startup.command24Enabled);
  windowsPanel.Command10->setEnabled(startup.command10Enabled);
  ShowPanel(startup.visiblePanel);
}

QFrame* Form1::PanelFrame(Panel panel) const {
  switch (panel) {
    case Panel::About: return aboutPanel.Frame1;
    case Panel::Windows: return windowsPanel.Frame2;
    case Panel::Windows98: return windows98Panel.Frame5;
    case Panel::Encryption: return Frame9;
  }
  return nullptr;
}

void Form1::ShowPanel(Panel shown) {
  for (Panel panel : {Panel::About, Panel::Windows, Panel::Windows98, Panel::Encryption}) {
    PanelFrame(panel)->setVisible(panel == shown);
  }
}

void Form1::ConnectNavigation() {
  connect(navigationBar.Command1, &QPushButton::clicked, this, [this] { ShowPanel(Panel::Windows); });
  connect(navigationBar.Command24, &QPushButton::clicked, this, [this] { ShowPanel(Panel::Windows98); });
  connect(navigationBar.Command29, &QPushButton::clicked, this, [this] { ShowPanel(Panel::About); });
  OpenOnClick(navigationBar.Command35, settings::kSupportForumAddress);
  OpenOnClick(navigationBar.Command34, settings::kHomePageAddress);
  OpenOnClick(navigationBar.Command33, settings::kDonationAddress);
  connect(aboutPanel.Label10, &LinkLabel::clicked, this,
          [] { platform::OpenWebAddress(settings::kSupportForumAddress); });
  connect(navigationBar.Command36, &QPushButton::clicked, this, &QWidget::close);

  connect(windowsPanel.Command8, &QPushButton::clicked, this, [this] {
    ChangeRegisteredOwner(registry::kNtCurrentVersionPath, *windowsPanel.Text3, *windowsPanel.Text4,
                          kWindowsOwnerChanged);
  });
  connect(windows98Panel.Command2, &QPushButton::clicked, this, [this] {
    ChangeRegisteredOwner(registry::kWin9xCurrentVersionPath, *windows98Panel.Text14, *windows98Panel.Text15,
                          kWindows98OwnerChanged);
  });
}

void Form1::ConnectReports() {
  const WindowsPanel& windows = windowsPanel;
  connect(windows.Command4, &QPushButton::clicked, this, [this, &windows] {
    windows.Text2->selectAll();
    CopyWindowsKey(desktop_.clipboard, Utf8Text(*windows.Text2));
  });
  connect(windows.Command5, &QPushButton::clicked, this, [this, &windows] {
    SaveWindowsKeyReport(desktop_.folders, ShowMessageInResultDialog, Utf8Text(*windows.Text2),
                         Utf8Text(*windows.Text1));
  });
  connect(windows.Command6, &QPushButton::clicked, this, [this, &windows] {
    PrintWindowsKeyReport(desktop_.printer, Utf8Text(*windows.Text2), Utf8Text(*windows.Text1));
  });
  connect(windows.Command7, &QPushButton::clicked, this, [this, &windows] {
    ShowReportInEncryptionPanel(reports::WindowsEncryptionReport(AnsiText(*windows.Text2), AnsiText(*windows.Text1)));
  });
  const Windows98Panel& windows98 = windows98Panel;
  connect(windows98.Command3, &QPushButton::clicked, this, [this, &windows98] {
    ShowReportInEncryptionPanel(reports::Windows98EncryptionReport(
        AnsiText(*windows98.Text7), AnsiText(*windows98.Text19), AnsiText(*windows98.Text8)));
  });
}

void Form1::ShowReportInEncryptionPanel(const std::string& ansiReport) {
  encryptionPanel->SetReport(ansiReport);
  ShowPanel(Panel::Encryption);
}

void Form1::ChangeRegisteredOwner(std::string_view keyFullPath, const QLineEdit& owner, const QLineEdit& organization,
                                  std::string_view successMessage) {
  const bool changed = registry::WriteRegisteredOwner(registry_, keyFullPath, platform::ToAnsi(owner.text()),
                                                      platform::ToAnsi(organization.text()), ShowFormatComplaint);
  ShowResultMessage(changed ? successMessage : kOwnerNotChanged);
}

void Form1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Disabled, QPalette::WindowText));

  painter.setPen(QPen(layout::kDarkGreen, 5));
  painter.drawRect(InsideBorder(layout::kWindowOutline, 5));

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(layout::kDarkGreen, 3));
  painter.setBrush(layout::kGreen);
  painter.drawRoundedRect(InsideBorder(layout::kTitleStrip, 3), 8, 8);

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(layout::kGrey, 3));
  painter.setBrush(layout::kLightGrey);
  painter.drawRect(InsideBorder(layout::kBody, 3));
}

}  // namespace mirabex::ui
