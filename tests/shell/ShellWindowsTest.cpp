/*
 * Drives the program's windows through Qt Test. Most slots start the program on the scripted
 * platform in a 640 x 452 main window, then type into boxes, click buttons, press keys or choose
 * menu items by popup name and item id. They then check the widgets, the program state and what
 * the platform recorded: messages, beeps, clipboard text, started programs and opened files.
 * Controls are found by object names made of "c" and a number. Some slots build one window
 * (splash, banner, setup or month-end dialog) from a bare state and platform. Modal dialogs are
 * answered from timers queued before the click that opens them, because that click returns only
 * after the dialog closes.
 */
#include <QtTest>

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <memory>

#include "calc/CalculatorWindow.h"
#include "calc/SetupDialogs.h"
#include "core/ids/CalcControls.h"
#include "core/ids/MenuItems.h"
#include "platform/ScriptedPlatform.h"
#include "program/ProgramWindows.h"
#include "shell/BannerWindow.h"
#include "shell/GuiStartup.h"
#include "shell/HelpWindow.h"
#include "shell/Menus.h"
#include "shell/SplashWindow.h"
#include "shell/TextFileWindow.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

// A started program on the scripted platform, in a main window of 640 x 452.
struct Program : test::ProgramFixture {
  // The default locale is "en_US". The locale sets how typed numbers are read: under "de_DE" the
  // entries are "100.000" and "6,0".
  explicit Program(const std::string& locale = "en_US") : ProgramFixture(locale, {}, {640, 452}) {}
  // Only visible actions are collected, so a bar's hidden items never appear. The result is
  // compared with kCalculatorBar or with the about screen's single caption.
  QStringList BarCaptions() const {
    QStringList out;
    for (QAction* a : main.menuBar()->actions())
      if (a->isVisible()) out << a->text();
    return out;
  }
  // Searches every descendant of the main window by object name and returns null when none
  // matches, so a missing control makes the calling check crash or fail.
  template <class T>
  T* Control(const char* name) const {
    return main.findChild<T*>(name);
  }
  // Boxes are named "c" plus their id, so id 130 finds the widget "c130".
  QLineEdit* Box(int id) const { return Control<QLineEdit>(QString("c%1").arg(id).toUtf8().constData()); }
  QString Label(int id) const {
    auto* l = app->calculator->findChild<QLabel*>(QString("c%1").arg(id));
    return l ? l->text() : QString("<none>");
  }
  // Selecting everything first makes the typed text replace the box's contents instead of adding
  // to them. The key clicks go through the widget's own key handling, so edit handlers run as they
  // would for a user.
  void Type(int id, const QString& text) {
    QLineEdit* b = Box(id);
    b->selectAll();
    QTest::keyClicks(b, text);
  }
  QAction* Item(const char* popup, int id) const { return app->menus->Action(popup, id); }
};

// Expected calculator bar captions, in order, with "&" before each mnemonic letter.
const QStringList kCalculatorBar{"&File", "&Edit", "&Options", "Freq. Of &Pmt", "Calc. &Mode", "Countr&y", "&Help"};

}  // namespace

class ShellWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheCalculatorAndItsBar() {
    Program p;
    QCOMPARE(p.BarCaptions(), kCalculatorBar);
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc1"));
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->calculator));
    QVERIFY(p.main.statusBar()->isVisible());
    // Item 201 is the F7 item. It stays disabled until a remaining-balance calculation, and the
    // schedule button c260 stays disabled until a result exists.
    QVERIFY(!p.Item("CalculatorEditMenu", 201)->isEnabled());
    QCOMPARE(p.Label(10), QString("Monthly Payments Calculator "));
    QVERIFY(!p.Control<QPushButton>("c260")->isEnabled());
    QVERIFY(p.app->splash == nullptr);
  }

  void highlightedItemShowsItsHelpText() {
    Program p;
    QMenu* freq = p.app->menus->Popup("FreqOfPmtMenuKVP");
    QAction* semiAnnual = p.Item("FreqOfPmtMenuKVP", 408);
    QCOMPARE(semiAnnual->text(), QString("Semi-An&nual"));
    // The popup is shown before its action is made active, so the highlight produces the item's
    // status-bar help text.
    freq->popup(QPoint(0, 0));
    freq->setActiveAction(semiAnnual);
    QCOMPARE(p.main.statusBar()->currentMessage(), QString("Select annual payment period."));
    freq->hide();
  }

  // Worked example: 100000 at 6 % for 25 monthly years gives a monthly rate of 0.005 over 300
  // periods. That is 500 / (1 - 1.005^-300) = 500 / 0.77604, or 644.30. The rate box is rewritten
  // as "6 %".
  void calculatesThroughTheWindow() {
    Program p;
    p.Type(130, "100000");
    p.Type(140, "6");
    p.Type(160, "25");
    QTest::mouseClick(p.Control<QPushButton>("c1"), Qt::LeftButton);
    QCOMPARE(p.Label(290), QString("$644.30"));
    QCOMPARE(p.Box(kCalcRateBox)->text(), QString("6 %"));
    QVERIFY(p.Control<QPushButton>("c260")->isEnabled());
    QVERIFY(p.Control<QPushButton>("c255")->isEnabled());

    // Editing a box clears the result only.
    p.Type(140, "7");
    // Editing a box resets the result label to a single space, while the schedule button stays
    // enabled.
    QCOMPARE(p.Label(290), QString(" "));
    QVERIFY(p.Control<QPushButton>("c260")->isEnabled());

    // Mode 2 through the menu: the wide box and no periods box.
    p.Type(140, "6");
    // Return in the rate box recalculates at 6 %. Period mode then shows that 644.30 payment in
    // the balance box, and solving gives back 25 years and 0 months.
    QTest::keyClick(p.Box(kCalcRateBox), Qt::Key_Return);
    p.app->menus->Choose("CalcModeMenuKVP", kItemModePeriod);
    QCOMPARE(p.Box(kCalcBalanceBox)->text(), QString("$644.30"));
    QVERIFY(!p.Box(kCalcPeriodsBox)->isVisible());
    // In period mode the years box widens to more than 1.5 times the hidden periods box.
    QVERIFY(p.Box(kCalcYearsBox)->width() > 1.5 * p.Box(kCalcPeriodsBox)->width());
    QTest::mouseClick(p.Control<QPushButton>("c1"), Qt::LeftButton);
    QCOMPARE(p.Label(290), QString("25 years and 0 months"));

    p.app->menus->Choose("CalculatorEditMenu", kItemCopyCalcText);
    // The copied calculator text is tab separated, one caption and value per line. The copy also
    // sounds exactly one platform beep.
    QVERIFY(p.P.clipboard.find("Amortization Period:\t25 years and 0 months") != std::string::npos);
    QCOMPARE(p.P.beeps, 1);
  }

  // Remaining balance after 5 years: 100000 * 1.005^60 = 134885, minus 644.30 * (1.005^60 - 1) /
  // 0.005 = 44953, leaves 89,932.18.
  void remainingBalanceEnablesF7() {
    Program p;
    p.app->menus->Choose("CalcModeMenuKVP", kItemModeBalance);
    p.Type(130, "100000");
    p.Type(140, "6");
    p.Type(150, "644.30");
    p.Type(160, "5");
    QTest::mouseClick(p.Control<QPushButton>("c1"), Qt::LeftButton);
    QAction* f7 = p.Item("CalculatorEditMenu", 201);
    QVERIFY(f7->isEnabled());
    QCOMPARE(f7->text(), QString("&Mtge Amt. = Rem Bal.   F7"));
    // Triggering F7 moves the remaining balance into the amount box and disables the item again.
    f7->trigger();
    QCOMPARE(p.Box(kCalcAmountBox)->text(), QString("$89,932.18"));
    QVERIFY(!f7->isEnabled());
  }

  // Each block builds and destroys its own program under a different locale. German reads "." as
  // grouping and "," as the decimal mark; Japanese reads them as in the US. At 6.5 % the payment
  // is 675.21, with no platform message.
  void germanAndJapaneseEntries() {
    {
      Program p("de_DE");
      p.Type(130, "100.000");
      p.Type(140, "6,0");
      p.Type(160, "25");
      QTest::mouseClick(p.Control<QPushButton>("c1"), Qt::LeftButton);
      QVERIFY2(p.Label(290).contains("644,30"), qPrintable(p.Label(290)));
      QCOMPARE(p.Box(kCalcRateBox)->text(), QString("6 %"));
    }
    {
      Program p("ja_JP");
      p.Type(130, "100,000");
      p.Type(140, "6.5");
      p.Type(160, "25");
      QTest::mouseClick(p.Control<QPushButton>("c1"), Qt::LeftButton);
      QVERIFY2(p.Label(290).contains("675.21"), qPrintable(p.Label(290)));
      QVERIFY(p.P.messages.empty());
    }
  }

  // Quarterly payments hide the periods box. Period mode hides it under any frequency, and only
  // payment mode with monthly payments shows it again.
  void quarterlyHidesThePeriodsBox() {
    Program p;
    p.app->menus->Choose("FreqOfPmtMenuKVP", kItemFreqQuarterly);
    QVERIFY(!p.Box(kCalcPeriodsBox)->isVisible());
    QCOMPARE(p.Label(10), QString("Quarterly Payments Calculator "));
    p.app->menus->Choose("CalcModeMenuKVP", kItemModePeriod);
    p.app->menus->Choose("FreqOfPmtMenuKVP", kItemFreqMonthly);
    QVERIFY(!p.Box(kCalcPeriodsBox)->isVisible());
    p.app->menus->Choose("CalcModeMenuKVP", kItemModePayment);
    QVERIFY(p.Box(kCalcPeriodsBox)->isVisible());
  }

  // The about screen replaces the bar with one caption and becomes the current widget, while
  // SelectedForm stays "cmc1". Its OK button c1 restores the calculator and its bar and clears
  // app->about.
  void aboutScreenRestoresTheBar() {
    Program p;
    p.app->menus->Choose("KVHelpMenu", kItemAbout);
    QCOMPARE(p.BarCaptions(), QStringList{"Hello - Have a nice day!"});
    QVERIFY(p.app->about != nullptr);
    QCOMPARE(p.main.Current()->objectName(), QString("formAbout"));
    QCOMPARE(p.app->S.handles.SelectedForm, std::string("cmc1"));
    auto* version = p.app->about->findChild<QLabel*>("c50");
    QCOMPARE(version->text(), QString("Version 6.5"));
    QTest::mouseClick(p.app->about->findChild<QPushButton*>("c1"), Qt::LeftButton);
    QCOMPARE(p.BarCaptions(), kCalculatorBar);
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->calculator));
    QVERIFY(p.app->about == nullptr);
  }

  // Enter (either key) and Esc close the about screen as its OK button does,
  // wherever the focus is.
  void aboutClosesWithEnterAndEsc() {
    Program p;
    // The window must be shown and active so the key clicks reach the shortcuts. Each pass of the
    // loop reopens the about screen, because the previous key closed it.
    p.main.show();
    p.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      p.app->menus->Choose("KVHelpMenu", kItemAbout);
      QVERIFY(p.app->about != nullptr);
      QTest::keyClick(&p.main, key);
      QVERIFY2(p.app->about == nullptr, QTest::toString(key));
      QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->calculator));
      QCOMPARE(p.BarCaptions(), kCalculatorBar);
    }
    // Back in the calculator the keys do their own work again: Return calculates.
    p.Type(130, "100000");
    p.Type(140, "6");
    p.Type(160, "25");
    // Return in the years box calculates, the same as clicking c1.
    QTest::keyClick(p.Box(kCalcYearsBox), Qt::Key_Return);
    QCOMPARE(p.Label(290), QString("$644.30"));
  }

  // Help pages load in the help browser with no platform message. The home page item hands
  // HomePageAddress to the platform to open.
  void helpOpensItsPages() {
    Program p;
    p.app->menus->Choose("KVHelpMenu", kItemHelpContents);
    QVERIFY(p.app->help != nullptr);
    QVERIFY(p.P.messages.empty());
    QCOMPARE(p.app->help->Browser()->documentTitle(), QString("Korvell Plus Help"));
    p.app->menus->Choose("KVHelpMenu", kItemHelpCalcKeys);
    QCOMPARE(p.app->help->Browser()->documentTitle(), QString("Mortgage Calculator Keys"));
    p.app->menus->Choose("KVHelpMenu", kItemHomePage);
    QCOMPARE(p.P.opened.back(), HomePageAddress());
  }

  // Readme and Info open in a text editor when there is one, else with the
  // desktop's handler, else (or when that fails) in the program's own
  // window; never with a message about the files the program ships.
  void readmeAndInfoOpenWithoutAnEditor() {
    Program p;
    // Text windows are direct children of the main window, named "textWindow:" plus the file name.
    auto window = [&p](const char* name) {
      return p.main.findChild<TextFileWindow*>(QString("textWindow:") + name, Qt::FindDirectChildrenOnly);
    };
    // With an editor on the path, item 1331 starts that editor on kvreadme.txt and opens no window
    // of its own.
    p.P.programsOnPath["mousepad"] = "/usr/bin/mousepad";
    p.app->menus->Choose("KVHelpSubMenu2", 1331);
    QCOMPARE(p.P.started.size(), size_t(1));
    QCOMPARE(p.P.started[0].program, std::string("/usr/bin/mousepad"));
    QVERIFY(QString::fromStdString(p.P.started[0].args.at(0)).endsWith("kvreadme.txt"));
    QVERIFY(!window("kvreadme.txt"));

    // With no editor and no desktop handler, the file opens in the program's read-only text
    // window.
    p.P.programsOnPath.clear();
    p.app->menus->Choose("KVHelpSubMenu2", 1331);
    TextFileWindow* readme = window("kvreadme.txt");
    QVERIFY(readme && readme->isVisible());
    QCOMPARE(readme->windowTitle(), QString("kvreadme.txt"));
    QVERIFY(readme->Text()->isReadOnly());
    QVERIFY(readme->Text()->toPlainText().startsWith("Korvell Plus 6.5 - read me"));
    // Choosing the item again reuses the existing window instead of adding one.
    p.app->menus->Choose("KVHelpSubMenu2", 1331);  // the same window again
    QCOMPARE(p.main.findChildren<TextFileWindow*>().size(), qsizetype(1));

    // With a desktop handler, item 1333 passes kvp-info.txt to the handler first. Running the
    // recorded failure callback makes the program fall back to its own window, and it does not try
    // an editor again.
    p.P.desktopHandler = true;
    p.app->menus->Choose("KVHelpSubMenu2", 1333);
    QCOMPARE(p.P.desktopOpened.size(), size_t(1));
    QVERIFY(QString::fromStdString(p.P.desktopOpened[0]).endsWith("kvp-info.txt"));
    QVERIFY(!window("kvp-info.txt"));
    p.P.desktopFailures.back()();  // the handler found nothing to open it with
    QVERIFY(window("kvp-info.txt") && window("kvp-info.txt")->isVisible());
    QVERIFY(window("kvp-info.txt")->Text()->toPlainText().size() > 500);
    QCOMPARE(p.P.started.size(), size_t(1));
    QVERIFY(p.P.messages.empty());
  }

  // A missing word processor produces exactly one platform message, captioned "Cannot find
  // Wordpad".
  void missingWordProcessorIsReported() {
    Program p;
    p.app->menus->Choose("CalculatorProgramsMenu", kItemCalcRunWordpad);
    QCOMPARE(p.P.messages.size(), size_t(1));
    QCOMPARE(p.P.messages[0].caption, std::string("Cannot find Wordpad"));
  }

  void shortcutKeysReachTheirItems() {
    Program p;
    p.main.show();
    QApplication::setActiveWindow(&p.main);
    QVERIFY(QTest::qWaitForWindowActive(&p.main));
    p.Type(130, "5000");
    // Shift+Esc clears the amount box to a single space and sets the balance box to "$0.00".
    QTest::keyClick(p.Box(kCalcAmountBox), Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(p.Box(kCalcAmountBox)->text(), QString(" "));
    QCOMPARE(p.Box(kCalcBalanceBox)->text(), QString("$0.00"));
    // F7 works only while its item is enabled.
    p.Type(130, "100");
    // F7 while its item is disabled leaves the amount box unchanged.
    QTest::keyClick(p.Box(kCalcAmountBox), Qt::Key_F7);
    QCOMPARE(p.Box(kCalcAmountBox)->text(), QString("100"));
    p.app->menus->Choose("CalcModeMenuKVP", kItemModeBalance);
    p.Type(130, "100000");
    p.Type(140, "6");
    p.Type(150, "644.30");
    p.Type(160, "5");
    QTest::keyClick(p.Box(kCalcYearsBox), Qt::Key_Return);
    QTest::keyClick(p.Box(kCalcAmountBox), Qt::Key_F7);
    QCOMPARE(p.Box(kCalcAmountBox)->text(), QString("$89,932.18"));
    // A key of another bar does nothing here.
    QVERIFY(!p.main.findChild<QAction*>("k704")->isEnabled());
  }

  // The standard splash logo is 160 x 160. A customer picture named by full path in kvlogo1 is
  // shown at its own size, here 40 x 30. An empty LineStr[4] leaves label c80 empty.
  void splashShowsTheCustomerLogo() {
    test::TempDir dir;
    ScriptedPlatform P;
    KvState S;
    SplashWindow standard(S, P);
    QCOMPARE(standard.findChild<QLabel*>("c280")->pixmap().size(), QSize(160, 160));
    // A customer's own picture is a full path found at start-up.
    QImage own(40, 30, QImage::Format_RGB32);
    own.fill(Qt::red);
    const QString path = QString::fromStdString(dir.File("CLogo1.bmp"));
    QVERIFY(own.save(path, "BMP"));
    S.display.kvlogo1 = path.toStdString();
    S.display.LineStr[4] = "";
    SplashWindow custom(S, P);
    QCOMPARE(custom.findChild<QLabel*>("c280")->pixmap().size(), QSize(40, 30));
    QCOMPARE(custom.findChild<QLabel*>("c80")->text(), QString());
  }

  // Lines from the settings file that look like markup are shown as written:
  // a picture they name is neither loaded nor sized for.
  void textsFromTheSettingsAreShownAsWritten() {
    test::TempDir dir;
    QImage tall(20, 400, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    const std::string picture = dir.File("tall.bmp");
    QVERIFY(tall.save(QString::fromStdString(picture), "BMP"));
    const std::string markup = "<img src=\"" + picture + "\">";

    ScriptedPlatform P;
    KvState S;
    S.display.LineStr[4] = markup;
    SplashWindow splash(S, P);
    S.display.Hdr = {"", "L", "X", "N", "", markup, "<b>" + markup + "</b>"};
    std::unique_ptr<BannerWindow> banner(MakeBanner(S, P));
    const QLabel* labels[] = {splash.findChild<QLabel*>("c80"), banner->findChild<QLabel*>("c230"),
                              banner->findChild<QLabel*>("c240")};
    for (const QLabel* l : labels) {
      QVERIFY(l->text().startsWith("<"));
      QVERIFY2(l->sizeHint().height() < 100, qPrintable(l->objectName()));
    }
  }

  // The banner is 580 x 103. Setting Hdr[3] to "Y" adds label c130 showing Hdr[4]. With a 64-pixel
  // logo, c230 starts at 580 * (64 * 100 / 580 + 3) / 100 = 81. Setting Hdr[1] to "X" makes
  // MakeBanner return null.
  void bannerFollowsTheHeaderSetup() {
    ScriptedPlatform P;
    KvState S;
    S.display.Hdr = {"", "B", "B", "N", "Call us", "", ""};
    std::unique_ptr<BannerWindow> banner(MakeBanner(S, P));
    QCOMPARE(banner->size(), QSize(580, 103));
    QVERIFY(banner->findChild<QLabel*>("c10") != nullptr);
    QVERIFY(banner->findChild<QLabel*>("c130") == nullptr);
    S.display.Hdr[3] = "Y";
    banner.reset(MakeBanner(S, P));
    QCOMPARE(banner->findChild<QLabel*>("c130")->text(), QString("Call us"));
    S.display.Hdr = {"", "LL", "X", "N", "", "Example Mortgage Co.", "12 Main Street"};
    banner.reset(MakeBanner(S, P));
    const int logoWidth = banner->findChild<QLabel*>("c250")->width();
    QCOMPARE(logoWidth, 64);
    QCOMPARE(banner->findChild<QLabel*>("c230")->x(), int(580 * (logoWidth * 100.0 / 580 + 3) / 100));
    S.display.Hdr[1] = "X";
    QVERIFY(MakeBanner(S, P) == nullptr);
  }

  // Item -182 pastes the clipboard text into the focused box. Item -193 puts an image of the
  // calculator, at its size, on the clipboard.
  void pasteAndCopyWindowCommands() {
    Program p;
    QApplication::setActiveWindow(&p.main);
    p.Box(kCalcAmountBox)->setFocus();
    p.Box(kCalcAmountBox)->clear();
    QGuiApplication::clipboard()->setText("123456");
    p.app->menus->Choose("CalculatorEditMenu", -182);
    QCOMPARE(p.Box(kCalcAmountBox)->text(), QString("123456"));
    QGuiApplication::clipboard()->clear();
    p.app->menus->Choose("CalculatorEditMenu", -193);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), p.app->calculator->size());
  }

  // Under Days360, c130 and c100 are hidden and c26 is shown. The funds caption must sit within 1
  // pixel of 59 % of the dialog width. An invalid start date gives one message and leaves the
  // dialog open.
  void setupDialogChecksAndSwitchesMethods() {
    Program p;
    p.app->S.settings.MonthlyExactdayMode = DayCount::Days360;
    SetupDialog dlg(*p.app);
    dlg.show();
    QVERIFY(!dlg.findChild<QLineEdit*>("c130")->isVisible());
    QVERIFY(dlg.findChild<QLabel*>("c26")->isVisible());
    QVERIFY(!dlg.findChild<QRadioButton*>("c100")->isVisible());
    // The funds-date caption stands at 59 % beside its box, clear of the check box's text.
    auto* fundsCaption = dlg.findChild<QLabel*>("c23");
    QVERIFY(qAbs(fundsCaption->x() - dlg.width() * 0.59) <= 1);
    QVERIFY(!fundsCaption->geometry().intersects(dlg.findChild<QCheckBox*>("c40")->geometry()));
    QVERIFY(fundsCaption->geometry().right() < dlg.findChild<QLineEdit*>("c50")->x());
    auto* start = dlg.findChild<QLineEdit*>("c120");
    start->setText("99/99/2027");
    QTest::mouseClick(dlg.findChild<QPushButton*>("c1"), Qt::LeftButton);
    QCOMPARE(p.P.messages.size(), size_t(1));
    QCOMPARE(p.P.messages[0].text, std::string("The Start date  entry is not a valid date, please correct"));
    QVERIFY(dlg.isVisible());

    // Button c30 switches to Exact365, shows c130 and c100, and hides c50.
    dlg.findChild<QRadioButton*>("c30")->click();
    QCOMPARE(p.app->S.settings.ExactDayMode, DayCount::Exact365);
    QVERIFY(dlg.findChild<QLineEdit*>("c130")->isVisible());
    QVERIFY(dlg.findChild<QRadioButton*>("c100")->isVisible());
    QVERIFY(!dlg.findChild<QLineEdit*>("c50")->isVisible());

    start->setText("06/01/2027");
    dlg.findChild<QLineEdit*>("c130")->setText("07/01/2027");
    // The dialog's month-end question is replaced by a lambda that answers LastDay, so OK opens no
    // modal window and the dialog is accepted.
    dlg.ask = [] { return MonthEnd::LastDay; };
    QTest::mouseClick(dlg.findChild<QPushButton*>("c1"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  void setupFromTheCalculatorAsksTheMonthEndQuestion() {
    Program p;
    p.Type(130, "100000");
    p.Type(140, "6");
    p.Type(160, "25");
    QTest::mouseClick(p.Control<QPushButton>("c1"), Qt::LeftButton);
    p.app->S.settings.MonthlyExactdayMode = DayCount::Days360;
    // amortSchedSetUp is replaced so the test only records that the schedule would be built.
    bool built = false;
    p.app->amortSchedSetUp = [&] { built = true; };
    QStringList seen;
    // The setup dialog: a start on 30 June, then OK; the month-end question: same day.
    QTimer::singleShot(0, [&] {
      QWidget* dlg = QApplication::activeModalWidget();
      QVERIFY(dlg);
      seen << dlg->windowTitle();
      dlg->findChild<QLineEdit*>("c120")->setText("06/30/2027");
      emit dlg->findChild<QLineEdit*>("c120")->editingFinished();
      // This inner timer is queued before OK is clicked, so it fires inside the month-end dialog's
      // own event loop.
      QTimer::singleShot(0, [&] {
        QWidget* ldm = QApplication::activeModalWidget();
        QVERIFY(ldm);
        seen << ldm->windowTitle();
        ldm->findChild<QRadioButton*>("c30")->click();
        ldm->findChild<QPushButton*>("c1")->click();
      });
      dlg->findChild<QPushButton*>("c1")->click();
    });
    QTest::mouseClick(p.Control<QPushButton>("c260"), Qt::LeftButton);
    // A start of 06/30/2027 with the SameDay answer gives a first payment on 07/30/2027.
    QCOMPARE(seen, (QStringList{"Setup for Amortization Schedule", "I need your help!"}));
    QCOMPARE(p.app->S.settings.LDM, MonthEnd::SameDay);
    QCOMPARE(p.app->S.setup.FirstPmtDate, std::string("07/30/2027"));
    QVERIFY(built);
  }

  void cancelledSetupReturnsToAnEmptyResult() {
    Program p;
    p.Type(130, "100000");
    p.Type(140, "6");
    p.Type(160, "25");
    QTest::mouseClick(p.Control<QPushButton>("c1"), Qt::LeftButton);
    // The timer runs inside the modal loop that the c260 click starts, so amortSchedSetUp is
    // already replaced when it fires.
    QTimer::singleShot(0, [&] {
      QWidget* dlg = QApplication::activeModalWidget();
      QVERIFY(dlg);
      // Cancel c2 builds no schedule, empties labels 290 and 240 to an empty string rather than a
      // space, and leaves the calculator and its bar current.
      dlg->findChild<QPushButton*>("c2")->click();
    });
    bool built = false;
    p.app->amortSchedSetUp = [&] { built = true; };
    QTest::mouseClick(p.Control<QPushButton>("c260"), Qt::LeftButton);
    QVERIFY(!built);
    QCOMPARE(p.Label(290), QString());
    QCOMPARE(p.Label(240), QString());
    QCOMPARE(p.main.Current(), static_cast<QWidget*>(p.app->calculator));
    QCOMPARE(p.BarCaptions(), kCalculatorBar);
  }

  // The month-end dialog starts at LastDay, and c30 switches it to SameDay. Esc does not close it;
  // only OK accepts.
  void monthEndDialogAnswers() {
    ScriptedPlatform P;
    MonthEndDialog dlg(P);
    QCOMPARE(dlg.windowTitle(), QString("I need your help!"));
    QVERIFY(dlg.Answer() == MonthEnd::LastDay);
    dlg.findChild<QRadioButton*>("c30")->click();
    QVERIFY(dlg.Answer() == MonthEnd::SameDay);
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);  // only OK closes it
    QVERIFY(dlg.isVisible());
    QTest::mouseClick(dlg.findChild<QPushButton*>("c1"), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  // Growing the window to 1280 x 984 must enlarge the box font by more than 1.5 times. When
  // KV_SCREENSHOT_DIR is set, grabs are saved at both sizes, and the window is returned to 640 x
  // 452 for the second grab.
  void fontsGrowWithTheWindow() {
    Program p;
    const double small = p.Box(kCalcAmountBox)->font().pointSizeF();
    p.main.resize(1280, 984);
    QCoreApplication::processEvents();
    QVERIFY(p.Box(kCalcAmountBox)->font().pointSizeF() > 1.5 * small);
    if (qEnvironmentVariableIsSet("KV_SCREENSHOT_DIR")) {
      const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
      p.main.grab().save(dir + "/calculator-full.png");
      p.main.resize(640, 452);
      QCoreApplication::processEvents();
      p.main.grab().save(dir + "/calculator-640.png");
    }
  }
};

// QTEST_MAIN creates the application object and runs each private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ShellWindowsTest)
#include "ShellWindowsTest.moc"
