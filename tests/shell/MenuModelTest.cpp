#include <gtest/gtest.h>

#include <map>
#include <set>

#include "shell/MenuModel.h"

using namespace kv;

namespace {

std::vector<std::string> BarCaptions(const std::vector<PopupDef>& defs, MenuBar bar) {
  std::vector<std::string> out;
  for (const auto& h : BarPopups(bar))
    for (const auto& p : defs)
      if (p.handle == h) out.push_back(p.caption);
  return out;
}

ItemState StateOf(const std::vector<PopupDef>& defs, const std::string& popup, int id) {
  const MenuItemDef* it = FindMenuItem(defs, popup, id);
  EXPECT_NE(it, nullptr) << popup << " " << id;
  return it ? it->state : ItemState::Enabled;
}

}  // namespace

TEST(MenuModel, BarsReadAsTheUserSeesThem) {
  KvState S;
  const auto defs = BuildMenuDefinitions(S);
  EXPECT_EQ(
      BarCaptions(defs, MenuBar::Calculator),
      (std::vector<std::string>{"&File", "&Edit", "&Options", "Freq. Of &Pmt", "Calc. &Mode", "Countr&y", "&Help"}));
  EXPECT_EQ(BarCaptions(defs, MenuBar::Schedule),
            (std::vector<std::string>{"&File", "&Edit", "E&xport", "&Options", "&Charts", "&Report", "&Help"}));
  EXPECT_EQ(BarCaptions(defs, MenuBar::Chart), (std::vector<std::string>{"&Select", "&Help"}));
  EXPECT_EQ(BarCaptions(defs, MenuBar::About), (std::vector<std::string>{"Hello - Have a nice day!"}));
  EXPECT_EQ(BarCaptions(defs, MenuBar::YearEndReport).back(), "&Help");
}

TEST(MenuModel, ItemsCarryTheirHelpTextsKeysAndStates) {
  KvState S;
  const auto defs = BuildMenuDefinitions(S);
  EXPECT_EQ(FindMenuItem(defs, "FreqOfPmtMenuKVP", 408)->caption, "Semi-An&nual");
  EXPECT_EQ(FindMenuItem(defs, "FreqOfPmtMenuKVP", 408)->help, "Select annual payment period.");
  const MenuItemDef* f7 = FindMenuItem(defs, "CalculatorEditMenu", 201);
  EXPECT_EQ(f7->key, "F7");
  EXPECT_EQ(f7->state, ItemState::Grayed);
  EXPECT_EQ(f7->caption, "&Mtge Amt. = Rem Bal.\tF7");
  EXPECT_EQ(FindMenuItem(defs, "CalculatorEditMenu", 202)->key, "Shift+Esc");
  EXPECT_EQ(StateOf(defs, "ScheduleFileMenu", 704), ItemState::Grayed);
  EXPECT_EQ(FindMenuItem(defs, "KVHelpMenu", 1340)->caption, "Home   " + HomePageAddress());
  EXPECT_EQ(StateOf(defs, "YearEndMonthMenu", 1932), ItemState::Checked);
  EXPECT_EQ(StateOf(defs, "YearEndMonthMenu", 1921), ItemState::Unchecked);
  EXPECT_EQ(FindMenuItem(defs, "YearEndMonthMenu", 1921)->help,
            "Selects January as the month for ending the fiscal year");
}

TEST(MenuModel, EveryShortcutBelongsToOneItemOnly) {
  KvState S;
  std::map<std::string, int> owners;
  for (const auto& p : BuildMenuDefinitions(S))
    for (const auto& it : p.items)
      if (!it.key.empty()) {
        auto [pos, fresh] = owners.emplace(it.key, it.id);
        EXPECT_TRUE(fresh) << it.key << " used by " << pos->second << " and " << it.id;
      }
  EXPECT_EQ(owners.size(), 9u);  // F7, Shift+Esc, F5, F9, F4, F1 and the three hidden items
}

TEST(MenuModel, IdsAreUniqueWithinEachPopupAndSubmenusExist) {
  KvState S;
  const auto defs = BuildMenuDefinitions(S);
  std::set<std::string> handles;
  for (const auto& p : defs) handles.insert(p.handle);
  for (const auto& p : defs) {
    std::set<int> ids;
    for (const auto& it : p.items) {
      if (it.kind == MenuItemDef::Kind::Submenu) {
        EXPECT_TRUE(handles.count(it.submenu)) << it.submenu;
      }
      if (it.kind == MenuItemDef::Kind::Item || it.kind == MenuItemDef::Kind::Hidden) {
        EXPECT_TRUE(ids.insert(it.id).second) << p.handle << " repeats " << it.id;
      }
    }
  }
}

TEST(MenuModel, SubmenuChecksFollowTheLoadedSettings) {
  KvState S;
  S.display.AmortSheetFont = 10.5;
  S.display.AmortSheetColWidth = 1;
  S.display.YearEndReportFont = 8;
  const auto defs = BuildMenuDefinitions(S);
  EXPECT_EQ(StateOf(defs, "ScheduleFontMenu", 1022), ItemState::Checked);  // "Larger"
  EXPECT_EQ(StateOf(defs, "ScheduleFontMenu", 1023), ItemState::Unchecked);
  EXPECT_EQ(StateOf(defs, "ScheduleWidthMenu", 1033), ItemState::Checked);
  EXPECT_EQ(StateOf(defs, "YearEndFontMenu", 1965), ItemState::Checked);
  EXPECT_EQ(FindMenuItem(defs, "YearEndFontMenu", 1963)->help,
            "Selects medium size font for the Year End Report Spreadsheet");
  EXPECT_EQ(FindMenuItem(defs, "YearEndWidthMenu", 1973)->help,
            "Selects narrower width for the Year End Report spreadsheet");
  // A value no item has leaves the submenu as it is.
  EXPECT_TRUE(SheetFontChecks("ScheduleFontMenu", 11, false).empty());
}

TEST(MenuModel, PasswordStateDecidesTheTwoPasswordItems) {
  KvState S;
  auto defs = BuildMenuDefinitions(S);
  EXPECT_EQ(StateOf(defs, "ScheduleOptionsMenu", 1011), ItemState::Enabled);
  EXPECT_EQ(StateOf(defs, "ScheduleOptionsMenu", 1012), ItemState::Grayed);
  S.sched.SPwdStr[4] = "V";
  defs = BuildMenuDefinitions(S);
  EXPECT_EQ(StateOf(defs, "ScheduleOptionsMenu", 1011), ItemState::Grayed);
  EXPECT_EQ(StateOf(defs, "ScheduleOptionsMenu", 1012), ItemState::Enabled);
}

TEST(MenuModel, BarSwitchesUpdateTheReturnItems) {
  auto find = [](MenuBar bar, int id) {
    for (const auto& u : BarUpdates(bar))
      if (u.id == id) return u;
    return ItemUpdate{};
  };
  EXPECT_EQ(find(MenuBar::Schedule, 704).state, ItemState::Enabled);
  EXPECT_EQ(find(MenuBar::Calculator, 704).state, ItemState::Grayed);
  EXPECT_EQ(find(MenuBar::ChartAndFacts, 1405).state, ItemState::Enabled);
  EXPECT_EQ(*find(MenuBar::ChartAndFacts, 1405).help, "Return to the Mortgage Calculator window");
  EXPECT_FALSE(find(MenuBar::YearEndReport, 704).help.has_value());
  EXPECT_EQ(BarOfSelectedForm("cmc2f"), MenuBar::Schedule);
  EXPECT_FALSE(BarOfSelectedForm("nonsense").has_value());
}
