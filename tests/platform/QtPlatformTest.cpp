#include <QtTest>

#include "platform/RegionalPresets.h"
#include "platform/qt/QtPlatform.h"

using namespace kv;

// The settings the program reads from Qt must agree with the ones the
// command-line tool and the tests use without Qt.
class QtPlatformTest : public QObject {
  Q_OBJECT
 private slots:
  void regionalSettingsMatchThePresets_data() {
    QTest::addColumn<QString>("locale");
    for (const char* n : {"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP"}) QTest::newRow(n) << n;
  }
  void regionalSettingsMatchThePresets() {
    QFETCH(QString, locale);
    RegionalSettings fromQt = RegionalFromLocale(QLocale(locale));
    RegionalSettings preset;
    QVERIFY(RegionalPreset(locale.toStdString(), preset));
    QCOMPARE(fromQt.decimalSep, preset.decimalSep);
    QCOMPARE(fromQt.thousandsSep, preset.thousandsSep);
    QCOMPARE(fromQt.currencySymbol, preset.currencySymbol);
    QCOMPARE(fromQt.dateSep, preset.dateSep);
    QCOMPARE(fromQt.datePicture, preset.datePicture);
  }

  void bareCLocaleReadsAsUsNotation() {
    QtPlatform p("C", "");
    RegionalSettings r = p.Regional();
    QCOMPARE(r.currencySymbol, std::string("$"));
    QCOMPARE(r.datePicture, std::string("D(m1/d1/y2)"));
  }

  void fileDialogFiltersNameTheirPatternsOnce() {
    QCOMPARE(FilterString({{"KV-Plus Files (*.kvp)", "*.kvp"}, {"All Files (*.*)", "*.*"}}),
             QString("KV-Plus Files (*.kvp);;All Files (*.*)"));
    // A description without its patterns gets them added, as Qt needs them.
    QCOMPARE(FilterString({{"*.txt", "*.txt"}, {"Pictures", "*.bmp;*.png"}}),
             QString("*.txt (*.txt);;Pictures (*.bmp *.png)"));
  }
};

QTEST_MAIN(QtPlatformTest)
#include "QtPlatformTest.moc"
