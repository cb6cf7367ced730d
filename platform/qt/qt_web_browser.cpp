#include "platform/qt/qt_web_browser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "platform/qt/qt_text.h"

namespace mirabex::platform {

bool QtWebBrowser::Open(const std::string& url) { return QDesktopServices::openUrl(QUrl(FromUtf8(url))); }

void QtWebBrowser::Beep() { QApplication::beep(); }

}  // namespace mirabex::platform
