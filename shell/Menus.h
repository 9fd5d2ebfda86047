#pragma once
// The menus of the main window, built once from the menu definitions. Bars
// are switched by attaching the popups of the window in front; each item
// sends its id to the menu procedure of its popup. Items with negative ids
// are standard commands done here (print, printer setup, paste, copy window).

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/MenuModel.h"

class QAction;
class QMenu;
class QMainWindow;

namespace kv {

class MenuSystem : public QObject {
  Q_OBJECT
 public:
  using MenuProc = std::function<void(int id)>;

  MenuSystem(QMainWindow& main, KvState& S);

  // CreateMenus: builds every popup, none attached to the bar.
  void Create();
  bool Created() const { return !popups_.empty(); }

  // The start-up bar with the single splash popup.
  void ShowSplashBar();
  // Attaches the bar's popups, makes its item updates and sets SelectedForm
  // (the about bar leaves it unchanged).
  void ShowBar(MenuBar bar);
  MenuBar CurrentBar() const { return current_; }

  // Sets the menu procedure of a popup (its submenus use it too unless they have their own).
  void SetMenuProc(const std::string& popup, MenuProc proc);

  // Updates an item in place: state, and caption or help when given.
  void Update(const ItemUpdate& u);
  void Update(const std::vector<ItemUpdate>& updates);

  QMenu* Popup(const std::string& handle) const;
  QAction* Action(const std::string& popup, int id) const;
  // Sends an item's id to its popup's procedure as a click would.
  void Choose(const std::string& popup, int id);

  void CheckAmortSheetFontMenuItem();
  void CheckAmortSheetColWidthMenuItem();
  void CheckYearEndSheetFontMenuItem();
  void CheckYearEndSheetColWidthMenuItem();

  // Standard commands. The print ones are set by the printing part of the
  // program (they print through the program printer); tests may replace them.
  std::function<void()> printWindow;
  std::function<void()> printerSetup;
  void PasteIntoFocus();
  void CopyWindowToClipboard();

 private:
  void Dispatch(const std::string& popup, int id);
  void ApplyState(QAction* a, ItemState s);

  QMainWindow& main_;
  KvState& S_;
  std::vector<PopupDef> defs_;
  std::map<std::string, QPointer<QMenu>> popups_;
  std::map<std::string, std::string> parentOf_;  // submenu -> popup holding it
  std::map<std::string, std::map<int, QPointer<QAction>>> actions_;
  std::map<std::string, MenuProc> procs_;
  // Key actions on the main window: hidden items, and the keys of visible
  // items (kept off the items so that a caption naming its key shows it once).
  // Each is live only while its popup is on the bar.
  std::vector<std::pair<std::string, QPointer<QAction>>> keys_;
  QAction* AddKey(const std::string& popup, const std::string& key, const QString& name);
  QPointer<QMenu> splashMenu_;
  MenuBar current_ = MenuBar::Splash;
};

// Qt key sequence of the portable key names used in the definitions.
QString KeyText(const std::string& key);

}  // namespace kv
