#include "shell/SplashWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

#include "core/State.h"
#include "core/ids/ShellControls.h"
#include "package/qt/PicturePixmap.h"
#include "platform/qt/QtPlatform.h"
#include "shell/PercentLayout.h"

namespace kv {

QLabel* MakePicture(Platform& P, const std::string& name, QWidget* parent, int id) {
  auto* pic = new QLabel(parent);
  pic->setObjectName(QString("c%1").arg(id));
  const QPixmap pm = WindowPicture(P, name);
  if (!pm.isNull()) {
    pic->setPixmap(pm);
    pic->resize(pm.size());
  }
  return pic;
}

SplashWindow::SplashWindow(const KvState& S, Platform& P, QWidget* parent)
    : QWidget(parent), S_(S), layout_(new PercentLayout(this)) {
  setObjectName("formSplash");
  setWindowTitle("  ");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(237, 230, 222));
  setPalette(pal);

  auto* frame = new QFrame(this);
  frame->setObjectName(QString("c%1").arg(kSplashFrame));
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Plain);
  layout_->Place(frame, 0.5, 1, 99, 86);

  QLabel* logo = MakePicture(P, S.display.kvlogo1, this, kSplashLogo);
  layout_->PlacePixels(logo, 16, 14, logo->width(), logo->height());
  welcome_ = MakePicture(P, "welc2kvp2.bmp", this, kSplashWelcome);

  version_ = new QLabel(Q(S.calc.KVVersion), this);
  version_->setObjectName(QString("c%1").arg(kSplashVersion));
  version_->setTextFormat(Qt::PlainText);
  version_->setAlignment(Qt::AlignCenter);
  line_ = new QLabel(Q(S.display.LineStr.size() > 4 ? S.display.LineStr[4] : std::string()), this);
  line_->setObjectName(QString("c%1").arg(kSplashLine));
  // The line comes from the settings file: shown as written, never as markup.
  line_->setTextFormat(Qt::PlainText);
  line_->setAlignment(Qt::AlignCenter);
  layout_->Place(version_, 2, 66, 96, 0);
  layout_->Place(line_, 2, 81, 96, 0);
  ScaleFonts(FontMultiplier(640, 452, false), S.display.FSM);
}

void SplashWindow::AddOkButton(std::function<void()> onOk) {
  if (!ok_) {
    ok_ = new QPushButton(" OK ", this);
    ok_->setObjectName(QString("c%1").arg(kSplashOk));
    layout_->Place(ok_, 40, 88, 20, 10);
    // Enter and Esc answer the about screen as a dialog's keys would.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      auto* shortcut = new QShortcut(QKeySequence(key), this);
      shortcut->setContext(Qt::WindowShortcut);
      connect(shortcut, &QShortcut::activated, ok_, &QPushButton::click);
    }
  }
  ok_->disconnect();
  connect(ok_, &QPushButton::clicked, this, [onOk] {
    if (onOk) onOk();
  });
  ok_->show();
  ok_->setFocus();
}

void SplashWindow::ScaleFonts(double fontMult, double fsm) {
  QFont f11("Arial");
  f11.setPointSizeF(ScaledFontSize(11, fontMult, fsm));
  version_->setFont(f11);
  line_->setFont(f11);
  if (ok_) {
    QFont f12("Arial");
    f12.setPointSizeF(ScaledFontSize(12, fontMult, fsm));
    ok_->setFont(f12);
  }
  layout_->Apply();
}

void SplashWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The welcome picture keeps its natural size at 35 %, 2 %.
  welcome_->move(int(width() * 0.35), int(height() * 0.02));
  ScaleFonts(FontMultiplier(width(), height(), false), S_.display.FSM);
}

}  // namespace kv
