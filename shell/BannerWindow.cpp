#include "shell/BannerWindow.h"

#include <QLabel>

#include "core/State.h"
#include "core/ids/ShellControls.h"
#include "platform/qt/QtPlatform.h"
#include "shell/SplashWindow.h"

namespace kv {

namespace {

std::string Hdr(const KvState& S, std::size_t i) { return i < S.display.Hdr.size() ? S.display.Hdr[i] : ""; }

QLabel* TextLine(QWidget* parent, int id, const std::string& text, int points, bool bold) {
  auto* l = new QLabel(parent);
  // Header lines come from the settings file: shown as written, never as markup.
  l->setTextFormat(Qt::PlainText);
  l->setText(Q(text));
  l->setObjectName(QString("c%1").arg(id));
  QFont f("Arial");
  f.setPointSizeF(points);
  f.setBold(bold);
  l->setFont(f);
  l->adjustSize();
  return l;
}

}  // namespace

BannerWindow::BannerWindow(const KvState& S, Platform& P, QWidget* parent) : QWidget(parent) {
  setObjectName("formBanner");
  setWindowTitle("Header");
  setFixedSize(580, 103);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  const std::string frame = Hdr(S, 2);
  if (frame == "B" || frame == "A") {
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet("#formBanner { background: white; border: 1px solid black; }");
  }

  const std::string kind = Hdr(S, 1);
  if (kind == "B") {
    QLabel* pic = MakePicture(P, S.display.kvbanner, this, kBannerPicture);
    pic->setGeometry(3, 3, 576, 96);
    pic->setScaledContents(true);
    if (Hdr(S, 3) == "Y") {
      QLabel* extra = TextLine(this, kBannerExtraLine, Hdr(S, 4), 9, false);
      extra->setGeometry(265, 75, 314, 27);
    }
  } else if (kind == "L" || kind == "LL") {
    double left = 1;
    if (kind == "LL") {
      QLabel* logo = MakePicture(P, S.display.kvlogo3, this, kBannerLogo);
      logo->move(int(580 * 0.01), 0);
      left = logo->width() * 100.0 / 580 + 3;
    }
    QLabel* l1 = TextLine(this, kBannerFirstLine, Hdr(S, 5), 14, true);
    QLabel* l2 = TextLine(this, kBannerSecondLine, Hdr(S, 6), 10, false);
    l1->move(int(580 * left / 100), int(103 * 0.15));
    l2->move(int(580 * left / 100), int(103 * 0.65));
  }
}

BannerWindow* MakeBanner(const KvState& S, Platform& P, QWidget* parent) {
  if (Hdr(S, 1) == "X") return nullptr;
  return new BannerWindow(S, P, parent);
}

}  // namespace kv
