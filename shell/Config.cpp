#include "shell/Config.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/CodeTables.h"
#include "core/StoredNumbers.h"
#include "platform/FileProbe.h"

namespace kv {
namespace {

bool OneOf(double v, std::initializer_list<double> allowed) {
  for (double a : allowed)
    if (v == a) return true;
  return false;
}

ConfigLoadOutcome Told(ConfigLoad how, const std::string& text) {
  ConfigLoadOutcome out{how, {}};
  out.outcome.Refuse(OutcomeKind::FileError, {text, "Korvell Plus", kIconExclamation, kButtonsOk});
  return out;
}

}  // namespace

std::vector<VarBinding> ConfigBindings(KvState& S) {
  return {
      {"K", &S.settings.K},
      {"Hdr", &S.display.Hdr},
      {"FreqOfPmt", StoredCode(S.settings.FreqOfPmt)},
      {"Freq$", &S.settings.FreqStr},
      {"Mode", StoredCode(S.settings.Mode)},
      {"SPwd$", &S.sched.SPwdStr},
      {"LogoSize", &S.display.LogoSize},
      {"CustLogo", &S.display.CustLogo},
      {"FWTxt", &S.display.FWTxt},
      {"Line$", &S.display.LineStr},
      {"ScreenPos", &S.display.ScreenPos},
      {"AmortSheetFont", &S.display.AmortSheetFont},
      {"YearEndReportFont", &S.display.YearEndReportFont},
      {"AmortSheetColWidth", &S.display.AmortSheetColWidth},
      {"YearEndRepColWidth", &S.display.YearEndRepColWidth},
      {"PrintOptions", &S.display.PrintOptions},
      {"WeeklyExactDayMode", StoredCode(S.settings.WeeklyExactDayMode)},
      {"MonthlyExactdayMode", StoredCode(S.settings.MonthlyExactdayMode)},
      {"SealedPwd$", &S.sched.SealedPwdNumber},
  };
}

std::string ConfigPath(const KvState& S, Platform& P) { return P.ConfigFolder() + S.handles.ConfigFile; }

std::string CheckConfigValues(const KvState& S) {
  const auto& st = S.settings;
  const auto& d = S.display;
  if (!IsStoredCompounding(st.K)) return "compounding";
  const FrequencyInfo* f = FindFrequency(ToCode(st.FreqOfPmt));
  if (!f || st.FreqStr != f->name) return "payment frequency";
  if (!IsCalcModeCode(ToCode(st.Mode))) return "calculation mode";
  if (d.Hdr.size() != 7) return "print header";
  if (S.sched.SPwdStr.size() != 6 || (S.sched.SPwdStr[4] != "K" && S.sched.SPwdStr[4] != "V")) return "password record";
  if (d.LogoSize.size() != 5 || d.FWTxt.size() != 5 || d.LineStr.size() != 5) return "splash screen layout";
  if (d.ScreenPos.size() != 5 && d.ScreenPos.size() != 2) return "window position";
  for (double v : d.ScreenPos)
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return "window position";
  bool fontOk = false, reportFontOk = false;
  for (int i = 0; i < kSheetFontCount; ++i) {
    fontOk = fontOk || d.AmortSheetFont == SheetFontTable()[i].points;
    reportFontOk = reportFontOk || d.YearEndReportFont == SheetFontTable()[i].points;
  }
  if (!fontOk || !reportFontOk) return "sheet font";
  if (!OneOf(d.AmortSheetColWidth, {1, 2, 3, 4}) || !OneOf(d.YearEndRepColWidth, {1, 2, 3, 4})) return "column width";
  if (d.PrintOptions.size() != 5 || !OneOf(d.PrintOptions[1], {0, 1}) || !OneOf(d.PrintOptions[2], {0, 1}) ||
      !OneOf(d.PrintOptions[3], {1, 2, 3, 4}) || !OneOf(d.PrintOptions[4], {0, 1}))
    return "print options";
  // The weekly group has no 360-day method.
  const bool weeklyOk = IsDayCountCode(ToCode(st.WeeklyExactDayMode)) && st.WeeklyExactDayMode != DayCount::Days360;
  if (!weeklyOk || !IsDayCountCode(ToCode(st.MonthlyExactdayMode))) return "day-count method";
  return "";
}

bool WriteConfigFile(KvState& S, const std::string& path, std::string* error) {
  return SaveVariableFile(path, ConfigBindings(S), error);
}

ConfigLoadOutcome LoadConfig(KvState& S, Platform& P) {
  S.handles.ConfigFile = "kv.cfg";
  const std::string path = ConfigPath(S, P);
  std::string error;

  if (P.FileExists(path)) {
    KvState loaded = S;
    bool ok = LoadVariableFile(path, ConfigBindings(loaded), &error);
    if (ok) {
      error = CheckConfigValues(loaded);
      if (!error.empty()) error = "it holds an unusable " + error + " setting";
      ok = error.empty();
    }
    if (ok) {
      S = std::move(loaded);
      S.settings.KForSavingOnExit = S.settings.K;
      S.settings.FreqOfPmtOnExit = S.settings.FreqOfPmt;
      S.settings.FreqStrOnExit = S.settings.FreqStr;
      S.settings.CalcModeOnExit = S.settings.Mode;
      return {ConfigLoad::Loaded, {}};
    }
    // Keep the unreadable file for the user instead of overwriting it.
    const std::string bad = path + ".bad";
    std::remove(bad.c_str());
    if (std::rename(path.c_str(), bad.c_str()) != 0) {
      // Writing the defaults now would destroy the only copy.
      return Told(ConfigLoad::Unreadable,
                  "The settings file " + path + " could not be read (" + error +
                      ").\r\nKorvell Plus starts with its default settings. The file could not be set aside as " + bad +
                      "; it stays as it is until Korvell Plus ends and saves its settings.");
    }
    std::string writeError;
    WriteConfigFile(S, path, &writeError);
    return Told(ConfigLoad::Replaced,
                "The settings file " + path + " could not be read (" + error +
                    ").\r\nKorvell Plus starts with its default settings. The unreadable file was kept as " + bad +
                    ".");
  }

  if (!WriteConfigFile(S, path, &error))
    return Told(ConfigLoad::Created, "The settings file could not be written:\r\n" + error);
  return {ConfigLoad::Created, {}};
}

Outcome<> SaveConfig(KvState& S, Platform& P) {
  const WindowRect r = P.MainWindowRect();
  auto& pos = S.display.ScreenPos;
  const double sw = S.handles.ScreenWidth > 0 ? S.handles.ScreenWidth : 1;
  const double sh = S.handles.ScreenHeight > 0 ? S.handles.ScreenHeight : 1;
  pos = {0, 100.0 * r.left / sw, 100.0 * r.top / sh, static_cast<double>(r.width), static_cast<double>(r.height)};

  S.settings.K = S.settings.KForSavingOnExit;
  S.settings.FreqOfPmt = S.settings.FreqOfPmtOnExit;
  S.settings.FreqStr = S.settings.FreqStrOnExit;
  S.settings.Mode = S.settings.CalcModeOnExit;

  Outcome<> out;
  std::string error;
  if (!WriteConfigFile(S, ConfigPath(S, P), &error))
    out.Refuse(OutcomeKind::FileError,
               {"The settings could not be saved:\r\n" + error, "Korvell Plus", kIconExclamation, kButtonsOk});
  return out;
}

std::string ConfigFolderFromEnvironment(const std::string& configDir) {
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
  };
  std::string folder = configDir;
  if (folder.empty()) folder = env("KVPLUS_CONFIG_DIR");
  if (folder.empty() && !env("XDG_CONFIG_HOME").empty()) folder = env("XDG_CONFIG_HOME") + "/korvell-plus";
  if (folder.empty()) folder = env("HOME") + "/.config/korvell-plus";
  if (folder.back() != '/') folder += '/';
  return folder;
}

namespace {

// Reads kv.cfg into a copy of the state for the command line, which takes only
// a few of its settings. Only a path with nothing at all there means "no
// settings yet"; anything else that cannot be read (a folder, a named pipe, a
// dangling link, a file without read permission) is an error, so that rows are
// never unlocked without the password and no printout uses other settings.
bool LoadConfigCopy(const KvState& S, const std::string& path, KvState& loaded, bool& present, std::string* error) {
  std::string why;
  present = false;
  switch (ProbeFileForReading(path, &why)) {
    case FileProbe::Missing: return true;
    case FileProbe::Unusable:
      if (error) *error = why;
      return false;
    case FileProbe::Readable: break;
  }
  loaded = S;
  if (!LoadVariableFile(path, ConfigBindings(loaded), &why)) {
    if (error) *error = why;
    return false;
  }
  why = CheckConfigValues(loaded);
  if (!why.empty()) {
    if (error) *error = "it holds an unusable " + why + " setting";
    return false;
  }
  present = true;
  return true;
}

}  // namespace

bool LoadPasswordRecord(KvState& S, const std::string& path, std::string* error) {
  KvState loaded;
  bool present = false;
  if (!LoadConfigCopy(S, path, loaded, present, error)) return false;
  if (present) S.sched.SPwdStr = loaded.sched.SPwdStr;
  return true;
}

bool LoadPrintSettings(KvState& S, const std::string& path, std::string* error) {
  KvState loaded;
  bool present = false;
  if (!LoadConfigCopy(S, path, loaded, present, error)) return false;
  if (present) {
    S.display.Hdr = loaded.display.Hdr;
    S.display.PrintOptions = loaded.display.PrintOptions;
  }
  return true;
}

}  // namespace kv
