#pragma once
// The program's help: one page per topic the menus name.

#include <string>
#include <vector>

namespace kv {

struct HelpTopic {
  const char* title;  // as the menus name it, e.g. "Mortgage Calculator Keys"
  const char* file;   // page in the help folder
};

const std::vector<HelpTopic>& HelpTopics();
// Page of a topic; the contents page for "" or an unknown topic.
std::string HelpPageFor(const std::string& topic);
// The help topic of a Help menu item (the keys, menus and editing pages), "" for the contents.
std::string HelpTopicOfItem(int id);

}  // namespace kv
