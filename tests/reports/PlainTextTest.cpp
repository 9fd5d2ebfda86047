// Texts that come from a data file, the settings or the user and look like
// markup are shown as written in every window, dialog and printout: a label
// shows them as plain text, never loading a picture they name.

#include <QtTest>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "core/ids/MenuItems.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "reports/PrintDialogs.h"
#include "schedule/DataFile.h"
#include "schedule/Edits.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleWindow.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "tests/reports/ExportTestSupport.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

const std::string kBold = "<b>x</b>";

// A started program showing a two-year monthly schedule.
struct Program : test::ProgramFixture {
  Program() {
    Build(DayCount::ExactActual, 2, PayFreq::Monthly, 20000);
    // A tall picture: a label that took the markup would grow to its height.
    QImage tall(20, 400, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    const std::string file = dir.File("tall.bmp");
    tall.save(QString::fromStdString(file), "BMP");
    picture = "<img src=\"" + file + "\">";
  }
  // Runs `act` on the modal dialog that the menu item brings up.
  void OnDialog(const char* popup, int id, const std::function<void(QDialog&)>& act) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      shown = true;
      act(*d);
      if (d->isVisible()) d->reject();
    });
    Choose(popup, id);
    QVERIFY2(shown, popup);
  }

  std::string picture;  // markup naming a picture
};

// A label of a window and the text it must show.
struct Shown {
  const char* where;
  std::function<QWidget*()> window;
  int id;
  std::string text;
};

void CheckShown(const std::vector<Shown>& table) {
  for (const Shown& s : table) {
    const QByteArray where = QByteArray(s.where) + " c" + QByteArray::number(s.id);
    QWidget* w = s.window();
    QVERIFY2(w, where + ": no window");
    auto* label = w->findChild<QLabel*>(QString("c%1").arg(s.id));
    QVERIFY2(label, where + ": no label");
    QVERIFY2(label->textFormat() == Qt::PlainText, where);
    QVERIFY2(label->text().toStdString() == s.text, where + ": " + label->text().toUtf8());
    // Shown as one line of text: no picture was loaded or sized for.
    QVERIFY2(label->sizeHint().height() < 100, where);
  }
}

}  // namespace

class PlainTextTest : public QObject {
  Q_OBJECT
 private slots:
  void textsShowAsWritten() {
    Program p;
    const std::string picture = p.picture;  // markup naming a picture
    KvState& S = p.app->S;
    ScheduleSession& session = p.app->schedule->Session();

    // Typed by the user: the customer, a footnote and the password record.
    p.OnDialog("ScheduleOptionsMenu", 1006, [&picture](QDialog& d) {
      d.findChild<QLineEdit*>("c110")->setText(QString::fromStdString(picture));
      d.findChild<QLineEdit*>("c120")->setText(QString::fromStdString(kBold));
      d.findChild<QLineEdit*>("c210")->setText(QString::fromStdString(kBold + " Street"));
      d.findChild<QPushButton*>("c1")->click();
    });
    UpdateFootnotes(session, picture, "04/01/2004");
    CreatePwdDiaProc(S, kBold, picture, "Smith");
    const std::string caption = S.display.CustText;
    QVERIFY(caption.find(picture) != std::string::npos && caption.find(kBold) != std::string::npos);
    const auto schedule = [&p]() -> QWidget* { return p.app->schedule; };
    const auto calculator = [&p]() -> QWidget* { return p.app->calculator; };
    CheckShown({{"schedule", schedule, 45, caption}, {"calculator", calculator, 15, caption}});

    // Read from a data file: the header lines and the caption.
    S.sched.LoanLineStr = "Loan " + kBold;
    S.sched.InterestLineStr = picture;
    S.sched.FileName1 = p.dir.File("markup.kvp");
    QVERIFY(SaveProc(session).accepted());
    QVERIFY(OpenDataFile(session, S.sched.FileName1).accepted());
    QCOMPARE(S.sched.LoanLineStr, "Loan " + kBold);
    CheckShown({{"schedule", schedule, 40, S.sched.LoanLineStr},
                {"schedule", schedule, 45, caption},
                {"schedule", schedule, 60, picture}});
    auto* notes = p.app->schedule->findChild<QListWidget*>();
    QVERIFY(notes && notes->count() == 1);
    QVERIFY(notes->item(0)->text().toStdString().find(picture) != std::string::npos);

    const auto named = [&p](const char* name) { return [&p, name] { return p.main.findChild<QWidget*>(name); }; };
    p.Choose("ScheduleReportMenu", kItemYearEndReport);
    CheckShown({{"Year End Report", named("formcmc6"), 40, "for Loan " + kBold},
                {"Year End Report", named("formcmc6"), 45, caption}});
    p.Choose("YearEndFileMenu", kItemYerClose);
    p.Choose("ScheduleReportMenu", kItemSummaryTerm);
    CheckShown({{"Summary", named("formcmc5"), 30, caption}});
    p.Choose("ReportMenu", kItemSummaryExit);

    p.OnDialog("ScheduleOptionsMenu", 1012, [&picture](QDialog& d) {
      const auto dialog = [&d]() -> QWidget* { return &d; };
      CheckShown({{"password", dialog, 10, "Hello " + kBold}, {"password", dialog, 35, picture}});
    });

    // The printout draws the title line, the customer block and the
    // footnotes as text (the header picture is drawn from the banner window,
    // whose lines are plain labels).
    S.display.Hdr = {"", "X", "X", "N", "", "", ""};
    const std::string pdf = p.dir.File("printed.pdf");
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
    p.P.dialogPaths = {pdf};
    QCOMPARE(PrintOnProgramPrinter(SchedulePrintout(S, true, 0, 0), S, p.P, "Amortization Schedule"),
             PrintResult::Printed);
    const test::ProgramRun r = test::RunProgram({"pdftotext", "-raw", pdf, "-"}, 60);
    QCOMPARE(r.status, 0);
    for (const std::string& t : {"Loan " + kBold, picture, kBold + " Street", "Mortgage No.: " + kBold})
      QVERIFY2(r.out.find(t) != std::string::npos, (t + " not in\n" + r.out.substr(0, 600)).c_str());
  }
};

QTEST_MAIN(PlainTextTest)
#include "PlainTextTest.moc"
