#pragma once
// The platform services on a Linux desktop, through Qt.

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include "platform/Platform.h"

namespace kv {

class QtPlatform : public Platform {
 public:
  // localeName: "" for the system's regional settings. configDir: "" for the
  // per-user settings folder.
  QtPlatform(const std::string& localeName, const std::string& configDir);

  void SetMainWindow(QWidget* w) { main_ = w; }
  // The folder of the program file the user started (the launcher with its
  // package); by default the folder of this executable.
  void SetProgramFolder(const std::string& folder) { programFolder_ = folder; }
  QWidget* MainWindow() const { return main_; }
  const QLocale& Locale() const { return locale_; }

  int MessageBox(const std::string& text, const std::string& caption, int buttons, int icon,
                 int defaultButton) override;
  void Beep() override;
  void SetBusy(bool on) override;
  std::string OpenFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                             const std::string& defaultExt, const std::string& initialPath) override;
  std::string SaveFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                             const std::string& defaultExt, const std::string& initialPath) override;
  RegionalSettings Regional() override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  WindowRect MainWindowRect() override;
  void SetMainWindowRect(const WindowRect& r) override;
  WindowState MainWindowState() override;
  void SetMainWindowState(WindowState s) override;
  void SetMainWindowTitle(const std::string& title) override;
  int TextWidth(const std::string& face, double points, bool bold, const std::string& text) override;
  std::string ProgramFolder() override;
  std::string ConfigFolder() override;
  std::string DataFolder() override;
  bool FileExists(const std::string& path) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
  std::string FindProgram(const std::string& name) override;
  bool OpenDocument(const std::string& pathOrUrl) override;
  bool OpenWithDesktopHandler(const std::string& path, std::function<void()> failed) override;
  long Today() override;

 private:
  QLocale locale_;
  std::string configDir_;
  std::string programFolder_;
  QPointer<QWidget> main_;
  int busy_ = 0;
};

// The filter text of a Qt file dialog: each entry once, with its patterns in parentheses.
QString FilterString(const std::vector<FileFilter>& filters);

// Regional settings of a Qt locale.
RegionalSettings RegionalFromLocale(const QLocale& locale);

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S8(const QString& s) { return s.toStdString(); }

}  // namespace kv
