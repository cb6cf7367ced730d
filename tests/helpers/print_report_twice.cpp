// Prints the Windows key report twice into the PDF file named on the command
// line and ends, as a user clicking "Print" twice and then leaving would: the
// document is released only when the program ends.

#include <QApplication>

#include "platform/qt/qt_printer.h"
#include "presenters/main/report_actions.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 4) return 2;  // PDF KEY VERSION
  mirabex::platform::QtPrinter printer(QString::fromLocal8Bit(argv[1]));
  mirabex::presenters::PrintWindowsKeyReport(printer, argv[2], argv[3]);
  mirabex::presenters::PrintWindowsKeyReport(printer, argv[2], argv[3]);
  return 0;
}
