#include "shell/SelectableLabel.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace kv {

SelectableLabel::SelectableLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::StrongFocus);  // the flags alone give click focus only
}

void SelectableLabel::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (!hasFocus()) return;
  QPainter p(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.backgroundColor = palette().color(QPalette::Window);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
}

}  // namespace kv
