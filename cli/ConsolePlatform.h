#pragma once
// The platform of the command-line tool: messages go to standard error and
// are kept; questions are answered from the command line's choices.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kv::cli {

struct ShownMessage {
  std::string text;
  std::string caption;
  int icon = 0;
};

class ConsolePlatform : public Platform {
 public:
  std::vector<ShownMessage> messages;
  int yesNoAnswer = kAnswerNo;
  bool echo = true;  // write messages to standard error
  RegionalSettings regional;
  std::string title;

  int MessageBox(const std::string& text, const std::string& caption, int buttons, int icon,
                 int defaultButton) override;
  void Beep() override {}
  void SetBusy(bool) override {}
  std::string OpenFileDialog(const std::vector<FileFilter>&, const std::string&, const std::string&,
                             const std::string&) override {
    return "";
  }
  std::string SaveFileDialog(const std::vector<FileFilter>&, const std::string&, const std::string&,
                             const std::string&) override {
    return "";
  }
  RegionalSettings Regional() override { return regional; }
  int ScreenWidth() override { return 1280; }
  int ScreenHeight() override { return 1024; }
  WindowRect MainWindowRect() override { return {0, 0, 640, 452}; }
  void SetMainWindowRect(const WindowRect&) override {}
  WindowState MainWindowState() override { return WindowState::Normal; }
  void SetMainWindowState(WindowState) override {}
  void SetMainWindowTitle(const std::string& t) override { title = t; }
  int TextWidth(const std::string&, double points, bool, const std::string& text) override {
    return static_cast<int>(points * 0.6 * static_cast<double>(text.size()));
  }
  // The folder of kvplus: this program's own, or for the companion in
  // lib/korvell-plus/ the bin/ beside lib/.
  std::string ProgramFolder() override;
  std::string ConfigFolder() override { return "./"; }
  // $XDG_DATA_HOME/korvell-plus/ (~/.local/share/korvell-plus/); "" without a home.
  std::string DataFolder() override;
  bool FileExists(const std::string& path) override;
  void SetClipboardText(const std::string&) override {}
  std::string ClipboardText() override { return ""; }
  bool StartProgram(const std::string&, const std::vector<std::string>&) override { return false; }
  std::string FindProgram(const std::string&) override { return ""; }
  bool OpenDocument(const std::string&) override { return false; }
  long Today() override;
};

}  // namespace kv::cli
