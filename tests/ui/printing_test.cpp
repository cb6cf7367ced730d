#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/qt/qt_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_application.h"

namespace mirabex::platform {
namespace {

QStringList NonBlankLines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split('\n')) {
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  }
  return lines;
}

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintingTest : public test::UiTest {};

TEST_F(PrintingTest, TwoPrintsMakeOneDocumentReleasedAtTheProgramsEnd) {
  test::TempDir dir;
  const QString pdf = QString::fromStdString((dir / "printed.pdf").string());
  Output(MIRABEX_PRINT_HELPER, {pdf, "BCDFG-HJKMP-QRTVW-XY234-6789B", "Microsoft Windows XP"});

  const QString info = Output("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  const QStringList printed = NonBlankLines(Output("pdftotext", {"-layout", pdf, "-"}));
  const QString by = QString("By: ") + settings::kAuthorCredit.data();
  const QString email = QString("E-mail: ") + settings::kSupportEmail.data();
  const QStringList report = {"BCDFG-HJKMP-QRTVW-XY234-6789B", "Microsoft Windows XP", "Mirabex", by, email};
  EXPECT_EQ(printed, report + report);
}

TEST_F(PrintingTest, WithoutAPrinterLinesAreSkippedSilently) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  QtPrinter printer;
  printer.PrintLine("KEY");
  printer.PrintLine(" ");
}

}  // namespace
}  // namespace mirabex::platform
