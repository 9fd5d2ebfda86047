#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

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

namespace {

// The ids the menu header names, read from the header itself, so that an
// item it names and the menus forget shows as well as one the menus build
// and it does not name.
std::map<int, std::vector<std::string>> NamedItemIds() {
  std::ifstream in(KV_SOURCE_DIR "/core/ids/MenuItems.h");
  std::stringstream text;
  text << in.rdbuf();
  const std::string header = text.str();
  std::map<int, std::vector<std::string>> ids;
  const std::regex enumerator(R"((kItem\w+)\s*=\s*(-?\d+))");
  for (auto m = std::sregex_iterator(header.begin(), header.end(), enumerator); m != std::sregex_iterator(); ++m)
    ids[std::stoi((*m)[2])].push_back((*m)[1]);
  return ids;
}

}  // namespace

TEST(MenuModel, EveryNamedItemIsBuiltOnceAndNoOther) {
  const auto named = NamedItemIds();
  // The reading finds the header's numbers as the compiler sees them.
  ASSERT_GT(named.size(), 100u);
  EXPECT_EQ(named.at(kItemCalcOpen), std::vector<std::string>{"kItemCalcOpen"});
  EXPECT_EQ(named.at(kItemYerDecember), std::vector<std::string>{"kItemYerDecember"});
  EXPECT_EQ(named.at(kItemCopyWindow), std::vector<std::string>{"kItemCopyWindow"});
  for (const auto& [id, names] : named)
    EXPECT_EQ(names.size(), 1u) << id << " is named " << names.front() << " and " << names.back();

  KvState S;
  std::map<int, std::vector<std::string>> built;  // id -> the popups holding it
  for (const auto& p : BuildMenuDefinitions(S))
    for (const auto& it : p.items)
      if (it.kind == MenuItemDef::Kind::Item || it.kind == MenuItemDef::Kind::Hidden) built[it.id].push_back(p.handle);
  for (const auto& [id, names] : named) EXPECT_TRUE(built.count(id)) << names.front() << " is in no menu";
  for (const auto& [id, popups] : built) {
    EXPECT_TRUE(named.count(id)) << popups.front() << " builds item " << id << ", which has no name";
    // Only the standard commands appear on several popups; any other id
    // would name two items (m<id>) and reach the wrong one.
    if (id >= 0) {
      EXPECT_EQ(popups.size(), 1u) << id << " in " << popups.front() << " and " << popups.back();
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
