#include "shell/Startup.h"

#include <algorithm>
#include <cctype>

#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/Dates.h"
#include "shell/Config.h"

namespace kv {

namespace {

// With no one to ask, the answer that changes nothing: Cancel, or No.
int Tell(const ShellHooks& hooks, const Message& m) {
  if (hooks.tell) return hooks.tell(m);
  return m.buttons == kButtonsYesNoCancel ? kAnswerCancel : m.buttons == kButtonsYesNo ? kAnswerNo : kAnswerOk;
}

void TellAll(const ShellHooks& hooks, const Outcome<>& outcome) {
  for (const Message& m : outcome.messages) Tell(hooks, m);
}

}  // namespace

void InitializeVariables(KvState& S) {
  WindowHandles handles = S.handles;
  S = KvState{};
  S.handles = handles;
  S.handles.ConfigFile = "kv.cfg";
  S.handles.ExitReminder = false;
}

void InternationalVariables(KvState& S, Platform& P) {
  const RegionalSettings r = P.Regional();
  auto& I = S.intl;
  I.IntDecSep = r.decimalSep;
  I.Int1000Sep = r.thousandsSep;
  I.IntCurSym = r.currencySymbol;
  I.IntCurFmt = r.currencyFormat;
  I.IntNegCurFmt = r.negativeCurrencyFormat;
  I.IntDateSep = r.dateSep;
  S.calc.FValStr = FormatPicture(S, 0, "$Intl(20)");

  std::string order = DatePictureOrder(r.datePicture);
  if (order.size() != 3) order = "mdy";
  I.FirstDateField = std::string(1, order[0]);
  const std::string& sep = r.dateSep;
  auto twice = [](char c, int n) { return std::string(static_cast<std::size_t>(n), c); };
  if (order[0] != 'y') {
    I.DateFmtStr = twice(order[0], 2) + sep + twice(order[1], 2) + sep + twice(order[2], 4);
    I.IntDateFmt = std::string("D(") + order[0] + "1" + sep + order[1] + "1" + sep + order[2] + "2)";
  } else {
    I.DateFmtStr = twice(order[0], 4) + sep + twice(order[1], 2) + sep + twice(order[2], 2);
    I.IntDateFmt = std::string("D(") + order[0] + "2" + sep + order[1] + "1" + sep + order[2] + "1)";
  }

  // Default dates: the first of next month, and one year later.
  auto& U = S.setup;
  long start = AddMonths(P.Today(), 1);
  start -= DayOf(start) - 1;
  U.StartDateVal = static_cast<double>(start);
  U.StartDate = FormatDatePicture(start, I.IntDateFmt);
  U.FundsReqdDate = U.StartDate;
  U.LastDateVal = static_cast<double>(AddYears(start, 1));
  U.LastDate = FormatDatePicture(static_cast<long>(U.LastDateVal), I.IntDateFmt);
}

void InitialScreenParams(KvState& S, Platform& P) {
  S.handles.ScreenWidth = P.ScreenWidth();
  S.handles.ScreenHeight = P.ScreenHeight();
  WindowRect r = P.MainWindowRect();
  r.width = kMinWindowWidth;
  r.height = kMinWindowHeight;
  P.SetMainWindowRect(r);
  r = P.MainWindowRect();
  const double sw = S.handles.ScreenWidth > 0 ? S.handles.ScreenWidth : 1;
  const double sh = S.handles.ScreenHeight > 0 ? S.handles.ScreenHeight : 1;
  S.display.ScreenPos = {0, 100.0 * r.left / sw, 100.0 * r.top / sh - 3, static_cast<double>(r.width),
                         static_cast<double>(r.height)};
}

void CalculateFontSizeMultiplier(KvState& S, Platform& P) {
  const int w = P.TextWidth("Arial", 10, true, "xxxxxxxxxx");
  S.display.FSM = 1 + (w - 80) / 90.0;
  if (S.display.FSM <= 0.1) S.display.FSM = 1;  // a broken measurement must not blow up every font
}

void KVPSetup(KvState& S, Platform& P) {
  P.SetMainWindowTitle(S.display.kvTitleStr);
  struct Custom {
    const char* file;
    std::string* target;
  } customs[] = {
      {"CLogo1.bmp", &S.display.kvlogo1},
      {"CLogo2.bmp", &S.display.kvlogo2},
      {"CLogo3.bmp", &S.display.kvlogo3},
      {"cbanner.bmp", &S.display.kvbanner},
  };
  for (const auto& c : customs) {
    for (const std::string& folder : {P.ProgramFolder(), P.DataFolder()}) {
      if (folder.empty()) continue;
      const std::string path = folder + c.file;
      if (P.FileExists(path)) {
        *c.target = path;
        break;
      }
    }
  }
}

void PlaceMainWindow(KvState& S, Platform& P) {
  auto& pos = S.display.ScreenPos;
  if (pos.size() == 5) {
    if (pos[3] < kMinWindowWidth) pos[3] = kMinWindowWidth;
    if (pos[4] < kMinWindowHeight) pos[4] = kMinWindowHeight;
    // The settings file may hold any size: the window is fitted to the screen
    // (no larger, wholly on it), but never below the minimum size.
    const double sw = S.handles.ScreenWidth, sh = S.handles.ScreenHeight;
    const double width = std::max<double>(kMinWindowWidth, std::min(pos[3], sw));
    const double height = std::max<double>(kMinWindowHeight, std::min(pos[4], sh));
    const double left = std::clamp(pos[1] * sw / 100.0, 0.0, std::max(0.0, sw - width));
    const double top = std::clamp(pos[2] * sh / 100.0, 0.0, std::max(0.0, sh - height));
    WindowRect r;
    r.left = static_cast<int>(left);
    r.top = static_cast<int>(top);
    r.width = static_cast<int>(width);
    r.height = static_cast<int>(height);
    P.SetMainWindowRect(r);
  } else if (pos.size() == 2) {
    P.SetMainWindowState(pos[1] == 2 ? WindowState::Maximized : WindowState::Normal);
  }
}

void RunFiles1(ShellHooks& hooks) {
  if (!hooks.runModule) return;
  for (const auto& m : RunFiles1Modules()) hooks.runModule(m);
}

void RunFiles2(ShellHooks& hooks) {
  if (!hooks.runModule) return;
  for (const auto& m : RunFiles2Modules()) hooks.runModule(m);
}

void ResizeAll(KvState& S, Platform& P, ShellHooks& hooks) {
  (void)S;
  if (P.MainWindowState() == WindowState::Normal) {
    WindowRect r = P.MainWindowRect();
    if (r.width < kMinWindowWidth || r.height < kMinWindowHeight) {
      if (r.width < kMinWindowWidth) r.width = kMinWindowWidth;
      if (r.height < kMinWindowHeight) r.height = kMinWindowHeight;
      P.SetMainWindowRect(r);
    }
  }
  for (const auto& name : ResizeOrder()) {
    auto it = hooks.resize.find(name);
    if (it != hooks.resize.end() && it->second) it->second();
  }
}

bool ExitProc(KvState& S, Platform& P, ShellHooks& hooks) {
  int answer = kAnswerCancel;
  if (S.sched.SaveWngMode) {
    answer = Tell(hooks,
                  {"Save the present Amortization Schedule before closing Korvell Plus? Press the Cancel button if you "
                   "do not want to quit yet.",
                   "Korvell Plus", kIconQuestion, kButtonsYesNoCancel});
  } else if (S.handles.ExitReminder) {
    if (Tell(hooks, {"Exit Korvell Plus?", "Korvell Plus", kIconQuestion, kButtonsYesNo}) == kAnswerYes)
      answer = kAnswerNo;
  } else {
    answer = kAnswerNo;
  }

  if (answer == kAnswerYes) {
    std::string name = S.sched.FileName1;
    if (name.empty()) {
      name = hooks.askSaveName
                 ? hooks.askSaveName()
                 : P.SaveFileDialog({{"KV-Plus Files (*.kvp)", "*.kvp"}}, "Save Korvell Plus Data File As", "kvp", "");
      // A cancelled dialog returns to the program: answering Yes never loses the schedule.
      if (name.empty()) return false;
      S.sched.FileName1 = name;
    }
    if (!hooks.saveSchedule || !hooks.saveSchedule(name)) return false;
    answer = kAnswerNo;
  }

  if (answer == kAnswerNo) {
    P.SetMainWindowState(WindowState::Normal);
    TellAll(hooks, SaveConfig(S, P));
    if (hooks.quit) hooks.quit();
    return true;
  }
  return false;
}

void RegisterShellProcedures(ProcedureRegistry& reg, KvState& S, Platform& P, ShellHooks& hooks) {
  reg.Register("InitializeVariables", [&S] { InitializeVariables(S); });
  reg.Register("InitialScreenParams", [&S, &P] { InitialScreenParams(S, P); });
  reg.Register("CalculateFontSizeMultiplier", [&S, &P] { CalculateFontSizeMultiplier(S, P); });
  reg.Register("RunFiles1", [&hooks] { RunFiles1(hooks); });
  reg.Register("InternationalVariables", [&S, &P] { InternationalVariables(S, P); });
  reg.Register("LoadConfig", [&S, &P, &hooks] { TellAll(hooks, LoadConfig(S, P).outcome); });
  reg.Register("KVPSetup", [&S, &P] { KVPSetup(S, P); });
  reg.Register("PlaceMainWindow", [&S, &P] { PlaceMainWindow(S, P); });
  reg.Register("RunFiles2", [&hooks] { RunFiles2(hooks); });
  reg.Register("ResizeAll", [&S, &P, &hooks] { ResizeAll(S, P, hooks); });
  reg.Register("ExitProc", [&S, &P, &hooks] { ExitProc(S, P, hooks); });
}

std::vector<std::string> RunStartup(const ProcedureRegistry& reg) {
  std::vector<std::string> missing;
  for (const auto& step : StartupSteps())
    if (!reg.Call(step)) missing.push_back(step);
  return missing;
}

}  // namespace kv
