#include "platform/ScriptedPlatform.h"

#include <sys/stat.h>
#include <algorithm>
#include <ctime>

#include "platform/Dates.h"
#include "platform/RegionalPresets.h"

namespace kv {

ScriptedPlatform::ScriptedPlatform() { UseLocale("en_US"); }

void ScriptedPlatform::UseLocale(const std::string& name) {
  if (!RegionalPreset(name, regional)) RegionalPreset("en_US", regional);
}

int ScriptedPlatform::MessageBox(const std::string& text, const std::string& caption, int buttons, int icon,
                                 int defaultButton) {
  int answer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else if (buttons == kButtonsYesNoCancel) {
    answer = kAnswerCancel;
  } else if (buttons == kButtonsYesNo) {
    answer = kAnswerNo;
  } else {
    answer = kAnswerOk;
  }
  messages.push_back({text, caption, buttons, icon, defaultButton, answer});
  return answer;
}

void ScriptedPlatform::SetBusy(bool on) {
  busyDepth += on ? 1 : -1;
  busyPeak = std::max(busyPeak, busyDepth);
}

std::string ScriptedPlatform::NextDialogPath(bool save, const std::vector<FileFilter>& filters,
                                             const std::string& caption, const std::string& defaultExt,
                                             const std::string& initialPath) {
  dialogs.push_back({save, filters, caption, defaultExt, initialPath});
  if (dialogPaths.empty()) return "";
  std::string p = dialogPaths.front();
  dialogPaths.pop_front();
  return p;
}

std::string ScriptedPlatform::OpenFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                                             const std::string& defaultExt, const std::string& initialPath) {
  return NextDialogPath(false, filters, caption, defaultExt, initialPath);
}

std::string ScriptedPlatform::SaveFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                                             const std::string& defaultExt, const std::string& initialPath) {
  return NextDialogPath(true, filters, caption, defaultExt, initialPath);
}

int ScriptedPlatform::TextWidth(const std::string&, double points, bool, const std::string& text) {
  // Scales the scripted width of "xxxxxxxxxx" at 10 points to any text and size.
  return static_cast<int>(textWidthOfTenX * (points / 10.0) * (static_cast<double>(text.size()) / 10.0));
}

bool ScriptedPlatform::FileExists(const std::string& path) {
  auto it = existingFiles.find(path);
  if (it != existingFiles.end()) return it->second;
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ScriptedPlatform::StartProgram(const std::string& program, const std::vector<std::string>& args) {
  started.push_back({program, args});
  return startSucceeds;
}

std::string ScriptedPlatform::FindProgram(const std::string& name) {
  auto it = programsOnPath.find(name);
  return it == programsOnPath.end() ? "" : it->second;
}

bool ScriptedPlatform::OpenDocument(const std::string& pathOrUrl) {
  opened.push_back(pathOrUrl);
  return startSucceeds;
}

bool ScriptedPlatform::OpenWithDesktopHandler(const std::string& path, std::function<void()> failed) {
  if (!desktopHandler) return false;
  desktopOpened.push_back(path);
  desktopFailures.push_back(std::move(failed));
  return true;
}

long ScriptedPlatform::Today() { return today != 0 ? today : SystemToday(); }

long SystemToday() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace kv
