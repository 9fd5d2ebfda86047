#pragma once
// A platform for tests: it records every message box and answers message
// boxes and dialogs from queues that the test fills beforehand.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kv {

struct RecordedMessage {
  std::string text;
  std::string caption;
  int buttons = 0;
  int icon = 0;
  int defaultButton = 0;
  int answer = 0;
};

struct RecordedDialog {
  bool save = false;
  std::vector<FileFilter> filters;
  std::string caption;
  std::string defaultExt;
  std::string initialPath;
};

struct StartedProgram {
  std::string program;
  std::vector<std::string> args;
};

class ScriptedPlatform : public Platform {
 public:
  ScriptedPlatform();

  // Answers for the next message boxes, in order. Without one an OK box
  // answers 1, a Yes/No/Cancel box 2 (Cancel) and a Yes/No box 7 (No).
  std::deque<int> answers;
  // Paths the next file dialogs return, in order; "" stands for Cancel.
  std::deque<std::string> dialogPaths;

  std::vector<RecordedMessage> messages;
  std::vector<RecordedDialog> dialogs;
  std::vector<StartedProgram> started;
  std::vector<std::string> opened;
  // Files handed to the desktop's handler, and what runs when it fails.
  bool desktopHandler = false;  // whether a desktop handler is there
  std::vector<std::string> desktopOpened;
  std::vector<std::function<void()>> desktopFailures;
  int beeps = 0;
  int busyDepth = 0;
  int busyPeak = 0;

  RegionalSettings regional;
  int screenWidth = 1280;
  int screenHeight = 984;
  WindowRect window{0, 0, 640, 452};
  WindowState windowState = WindowState::Normal;
  std::string windowTitle;
  int textWidthOfTenX = 80;  // width of the font-measuring text
  std::string programFolder = "/opt/korvell-plus/";
  std::string configFolder;  // tests set a temporary folder
  std::string dataFolder;
  std::map<std::string, bool> existingFiles;  // FileExists answers; others ask the file system
  std::map<std::string, std::string> programsOnPath;
  bool startSucceeds = true;
  std::string clipboard;
  long today = 0;  // 0: the real date

  // Uses the named locale's regional settings (en_US, de_DE, fr_FR, ...).
  void UseLocale(const std::string& name);
  const RecordedMessage* LastMessage() const { return messages.empty() ? nullptr : &messages.back(); }

  int MessageBox(const std::string& text, const std::string& caption, int buttons, int icon,
                 int defaultButton) override;
  void Beep() override { ++beeps; }
  void SetBusy(bool on) override;
  std::string OpenFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                             const std::string& defaultExt, const std::string& initialPath) override;
  std::string SaveFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                             const std::string& defaultExt, const std::string& initialPath) override;
  RegionalSettings Regional() override { return regional; }
  int ScreenWidth() override { return screenWidth; }
  int ScreenHeight() override { return screenHeight; }
  WindowRect MainWindowRect() override { return window; }
  void SetMainWindowRect(const WindowRect& r) override { window = r; }
  WindowState MainWindowState() override { return windowState; }
  void SetMainWindowState(WindowState s) override { windowState = s; }
  void SetMainWindowTitle(const std::string& title) override { windowTitle = title; }
  int TextWidth(const std::string& face, double points, bool bold, const std::string& text) override;
  std::string ProgramFolder() override { return programFolder; }
  std::string ConfigFolder() override { return configFolder; }
  std::string DataFolder() override { return dataFolder; }
  bool FileExists(const std::string& path) override;
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  std::string ClipboardText() override { return clipboard; }
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
  std::string FindProgram(const std::string& name) override;
  bool OpenDocument(const std::string& pathOrUrl) override;
  bool OpenWithDesktopHandler(const std::string& path, std::function<void()> failed) override;
  long Today() override;

 private:
  std::string NextDialogPath(bool save, const std::vector<FileFilter>& filters, const std::string& caption,
                             const std::string& defaultExt, const std::string& initialPath);
};

// Today's date from the system clock, as a day number.
long SystemToday();

}  // namespace kv
