#include "platform/qt/open_web_address.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "core/ansi_text.h"
#include "platform/web_address.h"

namespace mirabex::platform {
namespace {

WebAddressOpener& Opener() {
  static WebAddressOpener opener{
      [](const std::string& url) { return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); },
      [] { QApplication::beep(); },
  };
  return opener;
}

}  // namespace

void SetWebAddressOpener(WebAddressOpener opener) { Opener() = std::move(opener); }

void OpenWebAddress(std::string_view address) {
  if (!Opener().open(ansi::ToUtf8(WebAddressToOpen(address)))) Opener().beep();
}

}  // namespace mirabex::platform
