#include "schedule/cli/ConsolePlatform.h"

#include <filesystem>
#include <iostream>

#include "platform/ScriptedPlatform.h"

namespace kv::cli {

int ConsolePlatform::MessageBox(const std::string& text, const std::string& caption, int buttons, int icon, int) {
  messages.push_back({text, caption, icon});
  if (echo) {
    std::string shown = text;
    for (std::size_t p; (p = shown.find('\r')) != std::string::npos;) shown.erase(p, 1);
    std::cerr << caption << ": " << shown << "\n";
  }
  if (buttons == kButtonsYesNo || buttons == kButtonsYesNoCancel) return yesNoAnswer;
  return kAnswerOk;
}

bool ConsolePlatform::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

long ConsolePlatform::Today() { return SystemToday(); }

}  // namespace kv::cli
