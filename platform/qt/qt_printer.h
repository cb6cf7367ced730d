#pragma once

#include <QPainter>
#include <QString>
#include <memory>

#include "platform/printer.h"

class QPrinter;

namespace mirabex::platform {

// Qt's printer. The document opens with the first line and stays open, each
// further line going below the last (on a new page when one is full); it is
// released to the printer when this object ends, which the program lets
// happen at its end.
class QtPrinter : public Printer {
 public:
  QtPrinter();                                 // the default printer, if there is one
  explicit QtPrinter(const QString& pdfPath);  // a PDF file instead
  ~QtPrinter() override;
  QtPrinter(const QtPrinter&) = delete;
  QtPrinter& operator=(const QtPrinter&) = delete;

  void PrintLine(std::string_view ansiLine) override;

 private:
  bool Open();

  std::unique_ptr<QPrinter> printer_;  // null when there is no printer
  QPainter painter_;
  int nextLineTop_ = 0;
};

}  // namespace mirabex::platform
