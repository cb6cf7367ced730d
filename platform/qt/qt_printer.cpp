#include "platform/qt/qt_printer.h"

#include <QFontMetrics>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/qt_text.h"

namespace mirabex::platform {

QtPrinter::QtPrinter() {
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (!defaultPrinter.isNull()) printer_ = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
}

QtPrinter::QtPrinter(const QString& pdfPath) : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(pdfPath);
}

QtPrinter::~QtPrinter() {
  if (painter_.isActive()) painter_.end();
}

bool QtPrinter::Open() {
  if (painter_.isActive()) return true;
  if (!printer_ || !painter_.begin(printer_.get())) return false;
  nextLineTop_ = 0;
  return true;
}

void QtPrinter::PrintLine(std::string_view ansiLine) {
  if (!Open()) return;
  const QFontMetrics metrics(painter_.font(), printer_.get());
  if (nextLineTop_ > 0 && nextLineTop_ + metrics.height() > painter_.viewport().height()) {
    if (!printer_->newPage()) return;
    nextLineTop_ = 0;
  }
  painter_.drawText(0, nextLineTop_ + metrics.ascent(), ToQString(ansiLine));
  nextLineTop_ += metrics.height();
}

}  // namespace mirabex::platform
