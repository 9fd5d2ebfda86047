#include "cli/ConsolePlatform.h"

#include <cstdlib>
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

std::string ConsolePlatform::ProgramFolder() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec || folder.empty()) return "./";
  if (folder.filename() == "korvell-plus" && folder.parent_path().filename() == "lib")
    folder = folder.parent_path().parent_path() / "bin";
  return folder.string() + "/";
}

std::string ConsolePlatform::DataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data && *data == '/') return std::string(data) + "/korvell-plus/";
  return home && *home ? std::string(home) + "/.local/share/korvell-plus/" : "";
}

}  // namespace kv::cli
