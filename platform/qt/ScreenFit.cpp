#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/WindowFit.h"

namespace kv {

namespace {

QSize FrameExtra(const QWidget* w) { return w->frameGeometry().size() - w->geometry().size(); }

// Windows of their own that the user places or the program does; menus,
// tool tips and the like place themselves.
bool Placed(const QWidget* w) {
  if (!w->isWindow()) return false;
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::SubWindow: return false;
    default: return true;
  }
}

class ScreenFitFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!Placed(w)) return false;
    // A dialog without a place of its own is centred by Qt after this event.
    const bool centred = qobject_cast<QDialog*>(w) && !w->testAttribute(Qt::WA_Moved);
    FitToScreen(w, centred);
    // A window manager adds its title bar and border after the window is
    // mapped; once they are known the window is fitted again with them.
    const QSize extra = FrameExtra(w);
    QPointer<QWidget> guard(w);
    QTimer::singleShot(300, w, [guard, extra] {
      if (guard && guard->isVisible() && FrameExtra(guard) != extra) FitToScreen(guard);
    });
    return false;
  }
};

}  // namespace

bool FitToScreen(QWidget* w, bool keepCentring) {
  if (!w || !Placed(w)) return false;
  if (w->isMaximized() || w->isFullScreen() || w->isMinimized()) return false;
  const QRect frame = w->frameGeometry();
  // A dialog to be centred opens on its parent's screen; any other window where it stands.
  const QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
  QScreen* screen =
      QGuiApplication::screenAt(keepCentring && parent ? parent->frameGeometry().center() : frame.center());
  if (!screen) screen = w->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QRect area = screen->availableGeometry();
  if (area.isEmpty()) return false;
  const WindowRect fitted = FitWindowRect({frame.x(), frame.y(), frame.width(), frame.height()},
                                          {area.x(), area.y(), area.width(), area.height()});
  bool changed = false;
  if (fitted.width < frame.width() || fitted.height < frame.height()) {
    const QSize extra = FrameExtra(w);
    const QSize size(fitted.width - extra.width(), fitted.height - extra.height());
    if (w->minimumSize() == w->maximumSize()) {
      w->setFixedSize(size);
    } else {
      w->setMinimumSize(w->minimumSize().boundedTo(size));
      w->resize(size);
    }
    changed = true;
  }
  if (!keepCentring && (fitted.left != frame.x() || fitted.top != frame.y())) {
    w->move(fitted.left, fitted.top);
    changed = true;
  }
  return changed;
}

void InstallScreenFit() {
  static QPointer<ScreenFitFilter> installed;
  if (installed || !qApp) return;
  installed = new ScreenFitFilter(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace kv
