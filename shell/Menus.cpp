#include "shell/Menus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <algorithm>

#include "core/ids/ShellControls.h"
#include "platform/qt/QtPlatform.h"

namespace kv {

namespace {

QWidget* WindowInFront(QMainWindow& main) {
  if (auto* stack = qobject_cast<QStackedWidget*>(main.centralWidget())) return stack->currentWidget();
  return main.centralWidget();
}

}  // namespace

QString KeyText(const std::string& key) {
  QString k = Q(key);
  k.replace("Esc", "Escape");
  return k;
}

MenuSystem::MenuSystem(QMainWindow& main, KvState& S) : QObject(&main), main_(main), S_(S) {}

void MenuSystem::Create() {
  if (Created()) return;
  defs_ = BuildMenuDefinitions(S_);
  // Submenus first, so that the popups holding them can attach them.
  for (const auto& p : defs_) {
    auto* m = new QMenu(Q(p.caption), &main_);
    m->setObjectName(Q(p.handle));
    m->setToolTipsVisible(false);
    popups_[p.handle] = m;
  }
  for (const auto& p : defs_) {
    QMenu* m = popups_[p.handle];
    if (!p.help.empty()) m->menuAction()->setStatusTip(Q(p.help));
    for (const auto& it : p.items) {
      switch (it.kind) {
        case MenuItemDef::Kind::Separator: m->addSeparator(); break;
        case MenuItemDef::Kind::Submenu: {
          QMenu* sub = popups_[it.submenu];
          sub->setTitle(Q(it.caption));
          sub->menuAction()->setStatusTip(Q(it.help));
          m->addMenu(sub);
          parentOf_[it.submenu] = p.handle;
          break;
        }
        case MenuItemDef::Kind::Hidden: {
          QAction* a = AddKey(p.handle, it.key, QString("m%1").arg(it.id));
          const std::string popup = p.handle;
          const int id = it.id;
          connect(a, &QAction::triggered, this, [this, popup, id] { Dispatch(popup, id); });
          actions_[p.handle][it.id] = a;
          break;
        }
        case MenuItemDef::Kind::Item: {
          QAction* a = m->addAction(Q(it.caption));
          a->setObjectName(QString("m%1").arg(it.id));
          if (!it.help.empty()) a->setStatusTip(Q(it.help));
          if (!it.key.empty()) {
            QAction* key = AddKey(p.handle, it.key, QString("k%1").arg(it.id));
            QPointer<QAction> item = a;
            connect(key, &QAction::triggered, this, [item] {
              if (item && item->isEnabled()) item->trigger();
            });
          }
          ApplyState(a, it.state);
          const std::string popup = p.handle;
          const int id = it.id;
          connect(a, &QAction::triggered, this, [this, popup, id] { Dispatch(popup, id); });
          // The help text goes to the main window's status bar however the menu was opened.
          connect(a, &QAction::hovered, this, [this, a] {
            if (main_.statusBar()->isVisible()) main_.statusBar()->showMessage(a->statusTip());
          });
          actions_[p.handle][it.id] = a;
          break;
        }
      }
    }
  }
}

QAction* MenuSystem::AddKey(const std::string& popup, const std::string& key, const QString& name) {
  auto* a = new QAction(&main_);
  a->setObjectName(name);
  a->setShortcut(QKeySequence(KeyText(key)));
  a->setShortcutContext(Qt::WindowShortcut);
  a->setEnabled(false);  // live only while its bar shows
  main_.addAction(a);
  keys_.push_back({popup, a});
  return a;
}

void MenuSystem::ApplyState(QAction* a, ItemState s) {
  switch (s) {
    case ItemState::Enabled:
      a->setEnabled(true);
      if (a->isCheckable()) a->setChecked(false);
      a->setCheckable(false);
      break;
    case ItemState::Grayed:
      a->setEnabled(false);
      if (a->isCheckable()) a->setChecked(false);
      a->setCheckable(false);
      break;
    case ItemState::Checked:
    case ItemState::Unchecked:
      a->setEnabled(true);
      a->setCheckable(true);
      a->setChecked(s == ItemState::Checked);
      break;
  }
}

void MenuSystem::ShowSplashBar() {
  QMenuBar* bar = main_.menuBar();
  bar->clear();
  if (!splashMenu_) {
    splashMenu_ = new QMenu("Hello - Have a nice day!", &main_);
    splashMenu_->setObjectName("SplashMenu");
  }
  bar->addMenu(splashMenu_);
  current_ = MenuBar::Splash;
}

void MenuSystem::ShowBar(MenuBar bar) {
  if (!Created()) Create();
  QMenuBar* mb = main_.menuBar();
  mb->setUpdatesEnabled(false);
  for (QAction* a : mb->actions()) mb->removeAction(a);
  for (const auto& handle : BarPopups(bar)) {
    auto it = popups_.find(handle);
    if (it != popups_.end() && it->second) mb->addAction(it->second->menuAction());
  }
  Update(BarUpdates(bar));
  const auto& shown = BarPopups(bar);
  for (auto& [popup, a] : keys_) {
    std::string top = popup;
    while (parentOf_.count(top)) top = parentOf_[top];
    if (a) a->setEnabled(std::find(shown.begin(), shown.end(), top) != shown.end());
  }
  switch (BarStatusBar(bar)) {
    case StatusBarChange::ShowCalculator:
    case StatusBarChange::ShowSchedule:
      main_.statusBar()->setObjectName(QString("c%1").arg(kMainStatusBar));
      main_.statusBar()->clearMessage();
      main_.statusBar()->show();
      break;
    case StatusBarChange::HideBoth: main_.statusBar()->hide(); break;
    case StatusBarChange::Unchanged: break;
  }
  if (bar != MenuBar::About) S_.handles.SelectedForm = SelectedFormOf(bar);
  current_ = bar;
  mb->setUpdatesEnabled(true);
  mb->update();
}

void MenuSystem::SetMenuProc(const std::string& popup, MenuProc proc) { procs_[popup] = std::move(proc); }

void MenuSystem::Update(const ItemUpdate& u) {
  QAction* a = Action(u.popup, u.id);
  if (!a) return;
  ApplyState(a, u.state);
  if (u.caption) a->setText(Q(*u.caption));
  if (u.help) a->setStatusTip(Q(*u.help));
}

void MenuSystem::Update(const std::vector<ItemUpdate>& updates) {
  for (const auto& u : updates) Update(u);
}

QMenu* MenuSystem::Popup(const std::string& handle) const {
  if (handle == "SplashMenu") return splashMenu_;
  auto it = popups_.find(handle);
  return it == popups_.end() ? nullptr : it->second.data();
}

QAction* MenuSystem::Action(const std::string& popup, int id) const {
  auto p = actions_.find(popup);
  if (p == actions_.end()) return nullptr;
  auto a = p->second.find(id);
  return a == p->second.end() ? nullptr : a->second.data();
}

void MenuSystem::Choose(const std::string& popup, int id) {
  QAction* a = Action(popup, id);
  if (a && a->isEnabled()) a->trigger();
}

void MenuSystem::Dispatch(const std::string& popup, int id) {
  switch (id) {
    case kItemPrintWindow:
      if (printWindow) printWindow();
      return;
    case kItemPrinterSetup:
      if (printerSetup) printerSetup();
      return;
    case kItemPaste: PasteIntoFocus(); return;
    case kItemCopyWindow: CopyWindowToClipboard(); return;
    default: break;
  }
  std::string handle = popup;
  while (!procs_.count(handle) && parentOf_.count(handle)) handle = parentOf_[handle];
  auto it = procs_.find(handle);
  if (it != procs_.end() && it->second) it->second(id);
}

void MenuSystem::PasteIntoFocus() {
  QWidget* w = QApplication::focusWidget();
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->paste();
  else if (auto* t = qobject_cast<QTextEdit*>(w))
    t->paste();
}

void MenuSystem::CopyWindowToClipboard() {
  QWidget* w = WindowInFront(main_);
  if (w) QApplication::clipboard()->setPixmap(w->grab());
}

void MenuSystem::CheckAmortSheetFontMenuItem() {
  Update(SheetFontChecks("ScheduleFontMenu", S_.display.AmortSheetFont, false));
}
void MenuSystem::CheckAmortSheetColWidthMenuItem() {
  Update(SheetWidthChecks("ScheduleWidthMenu", S_.display.AmortSheetColWidth, false));
}
void MenuSystem::CheckYearEndSheetFontMenuItem() {
  Update(SheetFontChecks("YearEndFontMenu", S_.display.YearEndReportFont, true));
}
void MenuSystem::CheckYearEndSheetColWidthMenuItem() {
  Update(SheetWidthChecks("YearEndWidthMenu", S_.display.YearEndRepColWidth, true));
}

}  // namespace kv
