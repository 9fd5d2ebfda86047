#pragma once
// Every popup menu of the program as data: ids, captions, shortcut keys,
// initial states and status-bar help texts, the composition of each menu bar
// and the item updates a bar switch makes. The windows build their menus from
// this; nothing here knows about Qt.

#include <optional>
#include <string>
#include <vector>

#include "core/State.h"
#include "core/ids/MenuItems.h"

namespace kv {

enum class ItemState { Enabled, Grayed, Checked, Unchecked };

struct MenuItemDef {
  enum class Kind { Item, Separator, Submenu, Hidden };
  Kind kind = Kind::Item;
  int id = 0;           // items and hidden items
  std::string caption;  // "&" marks the mnemonic; "\t" precedes a shortcut name
  std::string key;      // shortcut in portable text form ("F7", "Shift+Esc"), "" for none
  ItemState state = ItemState::Enabled;
  std::string help;     // status-bar text while highlighted
  std::string submenu;  // handle of the submenu (Kind::Submenu)
};

struct PopupDef {
  std::string handle;   // the menu handle's name, e.g. "CalculatorFileMenu"
  std::string caption;  // "" for submenus (their caption is on the parent's item)
  std::string help;
  bool isSubmenu = false;
  std::vector<MenuItemDef> items;
};

// Every popup and submenu in the order CreateMenus builds them; a submenu
// comes right after the popup that holds it. Check marks of the font and
// width submenus are set from S; the password items follow the password state.
std::vector<PopupDef> BuildMenuDefinitions(const KvState& S);

enum class MenuBar { Calculator, Schedule, ChartAndFacts, Chart, SummaryReport, YearEndReport, Compare, About, Splash };

// Top-level popups shown on a bar, left to right (Help last where it shows).
const std::vector<std::string>& BarPopups(MenuBar bar);

// What a bar switch does to the status bar of the calculator and schedule windows.
enum class StatusBarChange { ShowCalculator, ShowSchedule, HideBoth, Unchanged };
StatusBarChange BarStatusBar(MenuBar bar);

// An update of an item: its popup, id and the new state; an absent caption
// or help text stays as it is.
struct ItemUpdate {
  std::string popup;
  int id = 0;
  ItemState state = ItemState::Enabled;
  std::optional<std::string> caption;
  std::optional<std::string> help;
};
std::vector<ItemUpdate> BarUpdates(MenuBar bar);

// SelectedForm names of the bars that a window owns ("cmc1" ...), and back.
std::string SelectedFormOf(MenuBar bar);
std::optional<MenuBar> BarOfSelectedForm(const std::string& selectedForm);

// The check marks of a font or width submenu for the current value: one
// update per item, or none when the value matches no item.
std::vector<ItemUpdate> SheetFontChecks(const std::string& popup, double points, bool yearEndReport);
std::vector<ItemUpdate> SheetWidthChecks(const std::string& popup, double width, bool yearEndReport);

// The product's home page, shown in the caption of Help item kItemHomePage.
std::string HomePageAddress();

// Finds an item by id in a popup of `defs`; nullptr when absent.
const MenuItemDef* FindMenuItem(const std::vector<PopupDef>& defs, const std::string& popup, int id);

}  // namespace kv
