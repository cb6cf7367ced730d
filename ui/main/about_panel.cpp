#include "ui/main/about_panel.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "core/settings.h"
#include "platform/qt/qt_text.h"
#include "ui/main/link_label.h"
#include "ui/main/main_window_layout.h"

namespace mirabex::ui {
namespace {

constexpr int kLeft = 16;
constexpr int kWidth = 521;

constexpr const char* kTrademarkNotice =
    "Microsoft, Windows 2000, Windows XP, Windows Server 2003, Windows Vista, Windows 7 and Office are either "
    "registered trademarks or trademarks of Microsoft Corporation in the US and/or other countries.";

}  // namespace

std::string LicenceAgreementText() {
  const std::string maker(settings::kMakerName);
  const std::string title(settings::kApplicationTitle);
  return title + " is made by " + maker + " and is given to you free of charge.\r\n\r\n" +
         "You may use it on any number of computers, and copy and pass it on, as long as it stays whole and "
         "unchanged and nobody is charged for it.\r\n\r\n" +
         "It is provided as it is, without any warranty. It reads and changes product keys and registry values "
         "of your own system: back up your registry and keep a copy of your keys before changing them. " +
         maker + " is not liable for any loss or damage that comes from using it.\r\n\r\n" +
         "Use it only on systems and with keys that you are licensed to use.\r\n\r\n" +
         "Web: " + std::string(settings::kHomePageAddress) + "\r\n" + "E-mail: " + std::string(settings::kSupportEmail);
}

AboutPanel BuildAboutPanel(QWidget& window) {
  AboutPanel panel{};
  panel.Frame1 = layout::MakePanelFrame(window, "Frame1");
  QFrame& frame = *panel.Frame1;

  panel.Label37 = MakeLabel(frame, "Label37", "License Agreement!", QRect(kLeft, 10, kWidth, 20),
                            ControlFont("Trebuchet MS", 9.75, {.bold = true, .underline = true}));

  panel.Label10 = PlaceControl(new LinkLabel("Disclaimer", &frame), "Label10", QRect(kLeft, 34, 120, 22));
  panel.Label10->setFont(ControlFont("Tahoma", 11.25, {.bold = true, .underline = true}));
  SetTextColour(*panel.Label10, QColor(0, 0, 255));

  panel.Label34 =
      MakeLabel(frame, "Label34", "", QRect(kLeft, 60, kWidth, 18), ControlFont("Tahoma", 9.75, {.bold = true}));
  SetTextColour(*panel.Label34, QColor(255, 0, 0));

  panel.Label35 = MakeLabel(frame, "Label35", kTrademarkNotice, QRect(kLeft, 80, kWidth, 52),
                            ControlFont("Tahoma", 9.75, {.bold = true}));
  panel.Label35->setWordWrap(true);
  panel.Label35->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  panel.Text12 = PlaceControl(new QPlainTextEdit(&frame), "Text12", QRect(kLeft, 140, kWidth, 185));
  panel.Text12->setReadOnly(true);
  panel.Text12->setPlainText(platform::ToQStringLines(LicenceAgreementText()));
  return panel;
}

}  // namespace mirabex::ui
