/*
 * Maps help topic titles to their HTML pages, and the Help menu's topic items to those titles, so
 * HelpPageFor(HelpTopicOfItem(id)) turns a menu id into a page.
 */
#include "shell/HelpTopics.h"

#include "core/ids/MenuItems.h"

namespace kv {

const std::vector<HelpTopic>& HelpTopics() {
  // Built once on first use; the returned reference and its char pointers stay valid for the rest
  // of the program.
  static const std::vector<HelpTopic> kTopics{
      {"Contents", "contents.html"},
      {"Mortgage Calculator Keys", "calculator-keys.html"},
      {"Mortgage Calculator Menus", "calculator-menus.html"},
      {"Amortization Schedule Keys", "schedule-keys.html"},
      {"Amortization Schedule Menus", "schedule-menus.html"},
      {"Editing the Amortization Schedule", "schedule-editing.html"},
      {"Header", "header.html"},
  };
  return kTopics;
}

std::string HelpPageFor(const std::string& topic) {
  // Titles must match exactly, case included; any mismatch falls through to the contents page.
  for (const auto& t : HelpTopics())
    if (topic == t.title) return t.file;
  return "contents.html";
}

std::string HelpTopicOfItem(int id) {
  switch (id) {
    case kItemHelpCalcKeys: return "Mortgage Calculator Keys";
    case kItemHelpCalcMenus: return "Mortgage Calculator Menus";
    case kItemHelpSchedKeys: return "Amortization Schedule Keys";
    case kItemHelpSchedMenus: return "Amortization Schedule Menus";
    case kItemHelpEditing: return "Editing the Amortization Schedule";
    // The contents item and any other id give "", which matches no title, so HelpPageFor returns
    // the contents page.
    default: return "";
  }
}

}  // namespace kv
