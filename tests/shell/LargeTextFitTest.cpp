// The windows on a high-density screen (scale factor 2) with a system font
// half as large again as the default: no text of any window or dialog is cut.

#include <QtTest>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/QtPlatform.h"
#include "shell/Startup.h"
#include "tests/support/OffscreenScreens.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/WindowTour.h"

using namespace kv;

namespace {

// The texts of `window` that do not fit their controls.
QStringList CutTexts(QWidget* window) {
  QStringList cut;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (c->isWindow() || !c->isVisibleTo(window) || c->width() <= 0) continue;
    const QString what = QString("%1 %2 %3").arg(c->metaObject()->className(), c->objectName(), c->font().toString());
    if (auto* l = qobject_cast<QLabel*>(c)) {
      // A rule of dashes under a column is drawn across its box, not read.
      static const QRegularExpression kRule("^-+$");
      if (l->text().trimmed().isEmpty() || !l->pixmap().isNull() || kRule.match(l->text()).hasMatch()) continue;
      const QRect room = l->contentsRect();
      if (l->wordWrap()) {
        if (l->heightForWidth(l->width()) > l->height() + 1) cut << what + ": " + l->text();
      } else {
        const QSize need = l->fontMetrics().size(0, l->text());
        if (need.width() > room.width() + 1 || need.height() > room.height() + 1) cut << what + ": " + l->text();
      }
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      const QSize need = b->sizeHint();
      if (need.width() > b->width() + 1 || b->fontMetrics().height() > b->height()) cut << what + ": " + b->text();
    } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
      if (g->fontMetrics().horizontalAdvance(g->title()) > g->width()) cut << what + ": " + g->title();
    } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
      if (e->fontMetrics().height() > e->contentsRect().height()) cut << what + ": too low for its text";
    }
  }
  return cut;
}

}  // namespace

class LargeTextFitTest : public QObject {
  Q_OBJECT
 private slots:
  void noTextIsCut() {
    test::ProgramFixture p("en_US", {}, {640, 452});
    // The font scale measured as the program measures it on this display.
    QtPlatform display("en_US", p.dir.path());
    CalculateFontSizeMultiplier(p.app->S, display);
    p.main.show();
    p.main.resize(640, 453);  // the calculator takes its fonts again
    QCOMPARE(p.main.devicePixelRatioF(), 2.0);
    QStringList cut;
    int windows = 0;
    test::TourEveryWindow(p, [&](QWidget* window, const QByteArray& what) {
      if (!window) return;
      ++windows;
      for (const QString& c : CutTexts(window)) cut << QString(what) + ": " + c;
    });
    for (const QString& c : cut) qWarning("cut: %s", qPrintable(c));
    QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 texts cut").arg(cut.size())));
    QVERIFY2(windows >= 25, QByteArray::number(windows));
  }
};

int main(int argc, char** argv) {
  setenv("QT_SCALE_FACTOR", "2", 1);
  // A screen of 3840 x 2160 pixels: 1920 x 1080 at scale factor 2.
  const std::string config = test::UseOffscreenScreens({{0, 0, 3840, 2160}});
  QApplication app(argc, argv);
  std::remove(config.c_str());
  // A system font half as large again as the default.
  QFont large = QApplication::font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  QApplication::setFont(large);
  LargeTextFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LargeTextFitTest.moc"
