#pragma once
// The services the program gets from its surroundings: message boxes, dialogs,
// regional settings, screen and window, clipboard, other programs and files.
// The program uses the Qt implementation; tests use the scripted one.

#include <functional>
#include <string>
#include <vector>

namespace kv {

// Message box buttons, icons and answers as the program's code uses them.
enum MsgButtons { kButtonsOk = 0, kButtonsYesNoCancel = 3, kButtonsYesNo = 4 };
enum MsgIcon { kIconNone = 0, kIconStop = 16, kIconQuestion = 32, kIconExclamation = 48, kIconInformation = 64 };
enum MsgAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// Regional notation as the system reports it. `datePicture` has the form
// "D(m1/d1/y2)": characters 3, 6 and 9 (1-based) are the field letters in order.
struct RegionalSettings {
  std::string localeName;      // e.g. "de_DE"
  std::string decimalSep;      // UTF-8, may be several bytes
  std::string thousandsSep;    // UTF-8, e.g. U+202F in fr_FR
  std::string currencySymbol;  // UTF-8
  std::string dateSep;
  std::string datePicture;
  // Where the symbol and the minus sign stand in money: "\u00A4" marks the
  // symbol and "#" the number ("\u00A4#" is $1.00, "-# \u00A4" is -1,00 €).
  std::string currencyFormat = "\u00A4#";
  std::string negativeCurrencyFormat = "-\u00A4#";
};

// One entry of a file dialog's type list: description and pattern(s) ("*.kvp").
struct FileFilter {
  std::string description;
  std::string pattern;
};

struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class WindowState { Normal, Maximized, Minimized };

class Platform {
 public:
  virtual ~Platform() = default;

  // buttons: 0 OK, 3 Yes/No/Cancel, 4 Yes/No; icon: 16, 32, 48, 64 or 0;
  // defaultButton: 0 the first, 1 the second, 2 the third.
  // Returns 1 OK, 6 Yes, 7 No, 2 Cancel.
  virtual int MessageBox(const std::string& text, const std::string& caption, int buttons = kButtonsOk,
                         int icon = kIconNone, int defaultButton = 0) = 0;
  virtual void Beep() = 0;
  virtual void SetBusy(bool on) = 0;

  // Full path of the chosen file, or "" when the user cancels.
  virtual std::string OpenFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                                     const std::string& defaultExt, const std::string& initialPath) = 0;
  virtual std::string SaveFileDialog(const std::vector<FileFilter>& filters, const std::string& caption,
                                     const std::string& defaultExt, const std::string& initialPath) = 0;

  virtual RegionalSettings Regional() = 0;

  // Size in pixels of the main window when it fills the screen.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  virtual WindowRect MainWindowRect() = 0;
  virtual void SetMainWindowRect(const WindowRect& r) = 0;
  virtual WindowState MainWindowState() = 0;
  virtual void SetMainWindowState(WindowState s) = 0;
  virtual void SetMainWindowTitle(const std::string& title) = 0;
  // Width in pixels of a text in the given font (for the font size multiplier).
  virtual int TextWidth(const std::string& face, double points, bool bold, const std::string& text) = 0;

  // Folder of the program's files, with a trailing '/'.
  virtual std::string ProgramFolder() = 0;
  // Per-user folders; created on demand, with a trailing '/'.
  virtual std::string ConfigFolder() = 0;
  virtual std::string DataFolder() = 0;
  virtual bool FileExists(const std::string& path) = 0;

  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;

  // Starts a program with an argument vector (never a shell line). `program`
  // is a path or a name searched along PATH. False when it cannot be started.
  virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;
  // Full path of a program found along PATH, or "".
  virtual std::string FindProgram(const std::string& name) = 0;
  // Opens a document or web address with the desktop's default handler.
  virtual bool OpenDocument(const std::string& pathOrUrl) = 0;
  // Opens a file with the handler the user's desktop chose for its kind
  // ("xdg-open", started with an argument vector) and watches it: false when
  // there is no desktop to ask; `failed` runs later, from the event loop,
  // when the handler reports that it could not open the file.
  virtual bool OpenWithDesktopHandler(const std::string& path, std::function<void()> failed) {
    (void)path;
    (void)failed;
    return false;
  }

  // Today's date as a day number (1 January 1900 is day 1).
  virtual long Today() = 0;
};

// Busy cursor for the lifetime of a scope.
class ScopedBusy {
 public:
  explicit ScopedBusy(Platform& p) : p_(p) { p_.SetBusy(true); }
  ~ScopedBusy() { p_.SetBusy(false); }
  ScopedBusy(const ScopedBusy&) = delete;
  ScopedBusy& operator=(const ScopedBusy&) = delete;

 private:
  Platform& p_;
};

}  // namespace kv
