#include "shell/AccessibleNames.h"

#include <QLabel>
#include <QWidget>

namespace kv {

namespace {

QWidget* Control(QWidget* window, int id) { return window->findChild<QWidget*>(QString("c%1").arg(id)); }

}  // namespace

void NameControls(QWidget* window, std::initializer_list<ControlName> names) {
  for (const ControlName& n : names) {
    QWidget* c = Control(window, n.id);
    if (!c) continue;
    if (n.name) c->setAccessibleName(QString::fromUtf8(n.name));
    if (auto* label = n.caption ? qobject_cast<QLabel*>(Control(window, n.caption)) : nullptr) label->setBuddy(c);
  }
}

void TabOrder(QWidget* window, std::initializer_list<int> ids) {
  QWidget* before = nullptr;
  for (int id : ids) {
    QWidget* c = Control(window, id);
    if (!c) continue;
    if (before) QWidget::setTabOrder(before, c);
    before = c;
  }
}

}  // namespace kv
