// Print jobs as a user meets them in the running program: no printer, the
// printer set-up dialog, printing to files, files that cannot be written.

#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <filesystem>

#include "calc/CalculatorWindow.h"
#include "core/ids/MenuItems.h"
#include "shell/Menus.h"
#include "shell/PrintTarget.h"
#include "shell/ProgramPrinter.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ProgramRun.h"

using namespace kv;

namespace {

// The started program in its calculator, with a calculated payment.
struct Program : test::ProgramFixture {
  Program() {
    ResetProgramPrinter();
    auto* calc = app->calculator;
    calc->findChild<QLineEdit*>("c130")->setText("100000");
    calc->findChild<QLineEdit*>("c140")->setText("6");
    calc->findChild<QLineEdit*>("c160")->setText("25");
    QTest::mouseClick(calc->findChild<QPushButton*>("c1"), Qt::LeftButton);
  }
  std::string Result() const { return app->calculator->findChild<QLabel*>("c290")->text().trimmed().toStdString(); }
  void Print() { Choose("CalculatorFileMenu", kItemCalcPrintText); }

  // Printer Setup with Print to File (PDF) and `file` chosen in it.
  void ChooseFileInPrinterSetup(const std::string& file) {
    QTimer::singleShot(0, [file] {
      auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      QVERIFY(d);
      auto* printers = d->findChild<QComboBox*>("printers");
      QVERIFY(printers);
      const int toFile = printers->findText("Print to File (PDF)");
      QVERIFY(toFile >= 0);
      printers->setCurrentIndex(toFile);
      d->findChild<QLineEdit*>("filename")->setText(QString::fromStdString(file));
      d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Choose("CalculatorFileMenu", -168);
  }
};

std::string PdfText(const std::string& file) {
  const test::ProgramRun r = test::RunProgram({"pdftotext", "-layout", file, "-"}, 60);
  return r.status == 0 ? r.out : "";
}

}  // namespace

class PrintJobTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The test's environment hides every printer of this computer.
    QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
  }

  // Without a printer the printout says so and writes nothing; Printer Setup
  // then takes a file at once (even after a job left the printer busy), and
  // every later printout asks for its own file.
  void noPrinterThenPrintToFile() {
    Program p;
    p.Print();
    QCOMPARE(p.P.messages.size(), std::size_t(1));
    QCOMPARE(p.P.messages[0].caption, std::string(kPrintCaption));
    QCOMPARE(p.P.messages[0].icon, int(kIconExclamation));
    QVERIFY(p.P.messages[0].text.find("No printer has been set up") != std::string::npos);
    QVERIFY(p.P.messages[0].text.find("Printer Setup") != std::string::npos);
    QVERIFY(p.P.dialogs.empty());

    // A job that did not start leaves the toolkit's printer active, which
    // used to refuse every later set-up.
    {
      QPainter painter;
      QVERIFY(!painter.begin(&ProgramPrinter()));
    }
    const std::string first = p.dir.File("first.pdf"), second = p.dir.File("second.pdf");
    p.ChooseFileInPrinterSetup(first);
    p.Print();  // to the file just chosen, without asking again
    QCOMPARE(p.P.messages.size(), std::size_t(1));
    QVERIFY(p.P.dialogs.empty());
    const std::string printed = PdfText(first);
    QVERIFY2(printed.find(p.Result()) != std::string::npos, printed.c_str());
    const std::string firstBytes = test::ReadFileText(first);

    p.P.dialogPaths = {second, ""};
    p.Print();
    QCOMPARE(p.P.dialogs.size(), std::size_t(1));
    QCOMPARE(p.P.dialogs[0].caption, std::string("Print to File"));
    QVERIFY(p.P.dialogs[0].save);
    // The suggestion is a new file beside the last one, never the last one.
    QCOMPARE(p.P.dialogs[0].initialPath, p.dir.File("Mortgage Calculation.pdf"));
    QVERIFY(PdfText(second).find(p.Result()) != std::string::npos);
    QCOMPARE(test::ReadFileText(first), firstBytes);

    p.Print();  // cancelled: nothing written, nothing said
    QCOMPARE(p.P.dialogs.size(), std::size_t(2));
    QCOMPARE(p.P.messages.size(), std::size_t(1));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(p.dir.path()), std::filesystem::directory_iterator()),
             3L);  // the two printouts and the settings file
  }

  // A file that cannot be written is reported with its name, and the next
  // printout goes ahead.
  void unwritableFileIsReported() {
    Program p;
    const std::string blocked = p.dir.File("blocked.pdf");
    p.ChooseFileInPrinterSetup(blocked);
    std::filesystem::create_directory(blocked);  // a folder where the file would go
    p.Print();
    QCOMPARE(p.P.messages.size(), std::size_t(1));
    QCOMPARE(p.P.messages[0].caption, std::string(kPrintCaption));
    QVERIFY(p.P.messages[0].text.find("could not be written") != std::string::npos);
    QVERIFY(p.P.messages[0].text.find(blocked) != std::string::npos);
    QVERIFY(std::filesystem::is_directory(blocked));

    const std::string missing = p.dir.File("no such folder/calc.pdf"), good = p.dir.File("good");
    p.P.dialogPaths = {missing, good};
    p.Print();
    QCOMPARE(p.P.messages.size(), std::size_t(2));
    QVERIFY(p.P.messages[1].text.find(missing) != std::string::npos);
    QVERIFY(!std::filesystem::exists(missing));
    p.Print();
    QCOMPARE(p.P.messages.size(), std::size_t(2));
    QVERIFY(PdfText(good + ".pdf").find(p.Result()) != std::string::npos);  // the extension added
  }

  // "Print Window" asks with the print dialog and prints the window there.
  void printWindowUsesTheProgramPrinter() {
    Program p;
    const std::string file = p.dir.File("window.pdf");
    QTimer::singleShot(0, [file] {
      auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      QVERIFY(d);
      d->findChild<QLineEdit*>("filename")->setText(QString::fromStdString(file));
      d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    p.Choose("CalculatorFileMenu", -167);
    QVERIFY(p.P.messages.empty());
    QVERIFY(test::ReadFileText(file).substr(0, 5) == "%PDF-");
  }
};

int main(int argc, char** argv) {
  // Whatever printers this computer has, the program sees none.
  qputenv("CUPS_SERVER", "/nonexistent/kv-print-test.sock");
  QApplication app(argc, argv);
  PrintJobTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "PrintJobTest.moc"
