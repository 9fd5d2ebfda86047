#include <QtTest>

#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWindow>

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
    for (const char* n : {"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP", "nl_NL", "de_CH"})
      QTest::newRow(n) << n;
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
    QCOMPARE(fromQt.currencyFormat, preset.currencyFormat);
    QCOMPARE(fromQt.negativeCurrencyFormat, preset.negativeCurrencyFormat);
  }

  void bareCLocaleReadsAsUsNotation() {
    QtPlatform p("C", "");
    RegionalSettings r = p.Regional();
    QCOMPARE(r.currencySymbol, std::string("$"));
    QCOMPARE(r.datePicture, std::string("D(m1/d1/y2)"));
  }

  // A message quoting a file name that looks like markup shows it as written
  // and loads nothing it names.
  void messagesShowQuotedTextsAsWritten() {
    QTemporaryDir dir;
    QImage tall(20, 400, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    const QString picture = dir.filePath("tall.bmp");
    QVERIFY(tall.save(picture, "BMP"));
    const QString name = "<img src=\"" + picture + "\">.kvp";

    QtPlatform p("en_US", "");
    QString shown;
    int height = -1;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          auto* label = box->findChild<QLabel*>("qt_msgbox_label");
          shown = label->text();
          height = label->sizeHint().height();
          box->done(QMessageBox::Ok);
        }
    });
    static_cast<Platform&>(p).MessageBox("cannot save " + name.toStdString(), "Error", kButtonsOk, kIconStop);
    QCOMPARE(shown, "cannot save " + name);
    QVERIFY2(height >= 0 && height < 100, qPrintable(QString::number(height)));
  }

  // A file name in the title is shown as written, also one holding "[*]",
  // which Qt otherwise takes for the place of its modified mark.
  void titleShowsTheFileNameAsWritten() {
    QWidget main;
    main.show();
    QtPlatform p("en_US", "");
    p.SetMainWindow(&main);
    for (const QString name : {"plan[*].kvp     Korvell Plus", "[*][*]<b>x</b>.kvp     Korvell Plus"}) {
      static_cast<Platform&>(p).SetMainWindowTitle(name.toStdString());
      QVERIFY(main.windowHandle());
      QCOMPARE(main.windowHandle()->title(), name);
    }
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
