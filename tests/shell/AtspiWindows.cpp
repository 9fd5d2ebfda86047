// The windows for the AT-SPI test, on a real display: shows the Nth window
// or dialog of the program's tour, prints "READY <N> <name>" and waits there
// until it is ended; prints "END" when N is past the last one.

#include <QApplication>
#include <QEventLoop>
#include <cstdio>
#include <cstdlib>

#include "tests/support/ProgramFixture.h"
#include "tests/support/WindowTour.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 0;
  kv::test::ProgramFixture p("en_US", {}, {640, 452});
  p.main.show();
  int n = 0;
  kv::test::TourEveryWindow(p, [&](QWidget* window, const QByteArray& what) {
    if (n++ != wanted || !window) return;
    std::printf("READY %d %s\n", wanted, what.constData());
    std::fflush(stdout);
    QEventLoop wait;
    wait.exec();  // until the test ends this process
  });
  std::printf("END\n");
  std::fflush(stdout);
  return 0;
}
