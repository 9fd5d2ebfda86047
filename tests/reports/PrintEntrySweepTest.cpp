// The entry boxes of the print-options, header set-up and Mortgagee Info
// dialogs, reached from the schedule window's menus, fed every entry of the
// table of bad entries.

#include <QtTest>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "core/Pictures.h"
#include "platform/Dates.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "reports/PrintDialogs.h"
#include "schedule/DataFile.h"
#include "schedule/ScheduleWindow.h"
#include "shell/BannerWindow.h"
#include "shell/Config.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SweepChecks.h"
#include "tests/support/TempDir.h"

using namespace kv;
using namespace kv::test;

namespace {

// A started program showing a two-year monthly schedule of 20,000 at 6 %.
struct Program : ProgramFixture {
  explicit Program(const std::string& locale) : ProgramFixture(locale) {
    Build(DayCount::ExactActual, 2, PayFreq::Monthly, 20000);
  }
  ScheduleWindow& W() const { return *app->schedule; }
};

// One program per locale; what a case changed is put back.
using Programs = ProgramsByLocale<Program>;

// Runs `act` on the modal dialog that `open` brings up; false when none came.
bool OnDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& act) {
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    shown = true;
    act(*d);
    if (d->isVisible()) d->reject();
  });
  open();
  return shown;
}

template <class W = QLineEdit>
W* Control(QWidget& w, int id) {
  return w.findChild<W*>(QString("c%1").arg(id));
}

// What typing an entry into a dialog's box and pressing its first button did.
struct Typed {
  bool shown = false;      // the dialog came up
  bool stillOpen = false;  // and stayed after the button
  KvState before;          // the state just before the button
  std::size_t from = 0;    // the messages shown before it
  std::string typed;       // the box's text as it took the entry
  QString after;           // the box's text afterwards
};

// Opens the dialog of menu item `item`, runs `prepare` on it, types `text`
// into box `boxId` and presses the first button.
Typed TypeAndPress(Program& p, const char* popup, int item, int boxId, const std::string& text,
                   const std::function<void(QDialog&)>& prepare = nullptr) {
  Typed t;
  t.shown = OnDialog([&] { p.Choose(popup, item); },
                     [&](QDialog& d) {
                       if (prepare) prepare(d);
                       QLineEdit* box = Control(d, boxId);
                       box->setText(QString::fromStdString(text));
                       t.typed = box->text().toStdString();
                       t.before = p.app->S;
                       t.from = p.P.messages.size();
                       Control<QPushButton>(d, 1)->click();
                       t.stillOpen = d.isVisible();
                       t.after = box->text();
                     });
  return t;
}

}  // namespace

class PrintEntrySweepTest : public QObject {
  Q_OBJECT
 private slots:
  // The number of copies takes digits only, at most nine of them: every
  // entry of the table but the empty one is refused with the message that
  // quotes it; the dialog stays open showing the one copy it gives, and
  // nothing is stored or printed. The empty box prints one copy.
  void copiesBox() {
    Programs programs;
    TempDir out;
    const std::string pdf = out.File("printed.pdf");
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
    for (const BadEntry& e : BadEntries()) {
      Program& p = programs.For(e.locale);
      const QByteArray where = Case(e, "copies box c64");
      const bool refused = e.name != "empty";
      std::filesystem::remove(pdf);
      p.P.dialogPaths = {pdf};  // the file of a printout that goes ahead
      const Typed t = TypeAndPress(p, "ScheduleFileMenu", 750, 64, e.text);
      QVERIFY2(t.shown, where + ": no dialog");
      if (refused) {
        QVERIFY2(p.P.messages.size() == t.from + 1, where + ": no single message");
        QCOMPARE(p.P.messages[t.from].text, InvalidEntryText(t.typed));
        QCOMPARE(p.P.messages[t.from].caption, std::string("Error"));
        QVERIFY2(t.stillOpen, where + ": dialog closed");
        QCOMPARE(t.after, QString("1"));
        QVERIFY2(!std::filesystem::exists(pdf), where + ": printed");
        const std::string diff = StateDifference(t.before, p.app->S, true);
        QVERIFY2(diff.empty(), where + " changed " + QByteArray::fromStdString(diff));
      } else {
        QVERIFY2(p.P.messages.size() == t.from, where);
        QVERIFY2(!t.stillOpen, where);
        QVERIFY2(std::filesystem::exists(pdf), where + ": not printed");
      }
      QCOMPARE(ProgramPrinter().copyCount(), 1);
      p.P.dialogPaths.clear();
    }
  }

  // Header lines are free text: each is stored as typed, survives the
  // settings file and shows as written in the header picture; nothing else
  // changes.
  void headerLines() {
    struct Line {
      int box;
      std::size_t hdr;  // element of Hdr it fills
      bool banner;      // the extra line over the banner, else the two text lines
    };
    const Line lines[] = {{130, 4, true}, {230, 5, false}, {240, 6, false}};
    Programs programs;
    for (const Line& l : lines) {
      for (const BadEntry& e : BadEntries()) {
        Program& p = programs.For(e.locale);
        const QByteArray where = Case(e, "header box c" + std::to_string(l.box));
        const Typed t = TypeAndPress(p, "ScheduleOptionsMenu", 1007, l.box, e.text, [&](QDialog& d) {
          Control<QRadioButton>(d, l.banner ? 10 : 20)->click();
          if (l.banner && !Control<QCheckBox>(d, 70)->isChecked()) Control<QCheckBox>(d, 70)->click();
        });
        QVERIFY2(t.shown && !t.stillOpen, where);
        QVERIFY2(p.P.messages.size() == t.from, where + ": a message");
        KvState& S = p.app->S;
        QVERIFY2(S.display.Hdr[l.hdr] == t.typed, where);
        KvState expected = t.before;
        expected.display.Hdr = S.display.Hdr;
        const std::string diff = StateDifference(expected, S, true);
        QVERIFY2(diff.empty(), where + " changed " + QByteArray::fromStdString(diff));

        QVERIFY2(SaveConfig(S, p.P).accepted(), where);
        KvState reread = t.before;
        QVERIFY2(LoadConfig(reread, p.P).how == ConfigLoad::Loaded, where);
        QVERIFY2(reread.display.Hdr == S.display.Hdr, where + ": the settings file lost it");

        std::unique_ptr<BannerWindow> banner(MakeBanner(S, p.P));
        QVERIFY2(banner, where);
        auto* shownLine = banner->findChild<QLabel*>(QString("c%1").arg(l.box));
        QVERIFY2(shownLine && shownLine->textFormat() == Qt::PlainText, where);
        QVERIFY2(shownLine->text().toStdString() == t.typed, where);
      }
    }
  }

  // Customer lines are free text: each is stored trimmed, the name and
  // number reach the windows' caption lines as written, and the data file
  // keeps them; the schedule does not change.
  void customerLines() {
    const int boxes[] = {110, 120, 210, 220, 230, 240, 250, 310, 320, 330, 340, 350};
    Programs programs;
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
      for (const BadEntry& e : BadEntries()) {
        Program& p = programs.For(e.locale);
        const QByteArray where = Case(e, "Mortgagee Info box c" + std::to_string(boxes[i]));
        const Typed t = TypeAndPress(p, "ScheduleOptionsMenu", 1006, boxes[i], e.text);
        QVERIFY2(t.shown && !t.stillOpen, where);
        QVERIFY2(p.P.messages.size() == t.from, where + ": a message");
        KvState& S = p.app->S;
        QVERIFY2(S.display.Customer[i + 1] == TrimBlanks(t.typed), where);
        KvState expected = t.before;
        expected.display.Customer = S.display.Customer;
        expected.display.CustText = S.display.CustText;
        expected.sched.CustomerLineStr = S.sched.CustomerLineStr;
        const std::string diff = StateDifference(expected, S, true);
        QVERIFY2(diff.empty(), where + " changed " + QByteArray::fromStdString(diff));

        const QString caption = QString::fromStdString(S.display.CustText);
        for (QWidget* w : {static_cast<QWidget*>(p.app->schedule), static_cast<QWidget*>(p.app->calculator)}) {
          auto* line = w->findChild<QLabel*>(w == p.app->schedule ? "c45" : "c15");
          QVERIFY2(line && line->textFormat() == Qt::PlainText && line->text() == caption, where);
        }

        const Texts customer = S.display.Customer;
        S.sched.FileName1 = p.dir.File("customer.kvp");
        QVERIFY2(SaveProc(p.W().Session()).accepted(), where);
        QVERIFY2(OpenDataFile(p.W().Session(), S.sched.FileName1).accepted(), where);
        QVERIFY2(S.display.Customer == customer, where + ": the data file lost it");
      }
    }
  }
};

QTEST_MAIN(PrintEntrySweepTest)
#include "PrintEntrySweepTest.moc"
