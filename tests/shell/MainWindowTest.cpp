#include <QtTest>
#include <deque>

#include "platform/qt/QtPlatform.h"
#include "program/ProgramWindows.h"
#include "shell/GuiStartup.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

// The real window services, with message boxes answered by the test.
class AnsweringPlatform : public QtPlatform {
 public:
  using QtPlatform::QtPlatform;
  std::deque<int> answers;
  std::vector<std::string> asked;
  int MessageBox(const std::string& text, const std::string&, int, int, int) override {
    asked.push_back(text);
    int a = answers.empty() ? kAnswerCancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
};

// A started program in a fresh settings folder.
struct Started {
  explicit Started(const char* locale) : P(locale, dir.path()), app((P.SetMainWindow(&w), P), w) {
    InstallProgramWindows(app);
    app.Start();
  }
  test::TempDir dir;
  AnsweringPlatform P;
  MainWindow w;
  KvApplication app;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void startsTitledWithSettingsWritten() {
    Started s("de_DE");
    auto& [dir, P, w, app] = s;
    QCOMPARE(w.windowTitle(), QString("Korvell Plus"));
    QVERIFY(w.isVisible());
    QVERIFY(QFileInfo::exists(QString::fromStdString(dir.File("kv.cfg"))));
    QCOMPARE(app.S.intl.IntDecSep, std::string(","));
    QCOMPARE(app.S.intl.DateFmtStr, std::string("dd.mm.yyyy"));
    QVERIFY(P.asked.empty());
  }

  void resizingBelowTheMinimumSnapsBack() {
    Started s("en_US");
    auto& [dir, P, w, app] = s;
    w.resize(500, 300);
    QCoreApplication::processEvents();
    QVERIFY(w.width() >= 640);
    QVERIFY(w.height() >= 452);
  }

  void closeBoxGoesThroughTheExitDialog() {
    Started s("en_US");
    auto& [dir, P, w, app] = s;

    P.answers = {kAnswerNo};
    w.close();
    QCOMPARE(P.asked.size(), size_t(1));
    QCOMPARE(P.asked[0], std::string("Exit Korvell Plus?"));
    QVERIFY(w.isVisible());
    QVERIFY(!app.Ended());

    P.answers = {kAnswerYes};
    w.close();
    QVERIFY(app.Ended());
    QVERIFY(!w.isVisible());
  }

  void exitItemEndsWithoutAQuestion() {
    Started s("en_US");
    auto& [dir, P, w, app] = s;
    QVERIFY(app.RequestExit(false));
    QVERIFY(P.asked.empty());
    QVERIFY(app.Ended());
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
