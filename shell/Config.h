#pragma once
// The settings file "kv.cfg": nineteen variables in a fixed order.

#include <string>
#include <vector>

#include "core/Outcome.h"
#include "core/State.h"
#include "platform/Platform.h"
#include "platform/VariableFile.h"

namespace kv {

// The stored variables in their order: K, Hdr, FreqOfPmt, Freq$, Mode,
// SPwd$, LogoSize, CustLogo, FWTxt, Line$, ScreenPos, AmortSheetFont,
// YearEndReportFont, AmortSheetColWidth, YearEndRepColWidth, PrintOptions,
// WeeklyExactDayMode, MonthlyExactdayMode, SealedPwd$ (the last one added
// later: files without it load, and earlier versions ignore it).
std::vector<VarBinding> ConfigBindings(KvState& S);

// Full path of the settings file.
std::string ConfigPath(const KvState& S, Platform& P);

// Empty when the loaded settings are usable, else what is wrong with them.
std::string CheckConfigValues(const KvState& S);

// Unreadable: the file could not be read nor set aside; it is left in place
// and S keeps its defaults.
enum class ConfigLoad { Loaded, Created, Replaced, Unreadable };

struct ConfigLoadOutcome {
  ConfigLoad how = ConfigLoad::Loaded;
  // What start-up tells the user (FileError), once; accepted when all is well.
  Outcome<> outcome;
};

// Reads "kv.cfg" into S, or writes it with the current values when it does
// not exist. A file that cannot be read or holds unusable values is kept
// aside as "kv.cfg.bad", S keeps its defaults, a fresh file is written and
// the outcome says so. When it cannot be set aside it is left as it is.
ConfigLoadOutcome LoadConfig(KvState& S, Platform& P);

// Writes the window position and the start-up choices to "kv.cfg". A failed
// write is a FileError with its message.
Outcome<> SaveConfig(KvState& S, Platform& P);

// Writes the settings as they are; false with a reason on failure.
bool WriteConfigFile(KvState& S, const std::string& path, std::string* error);

// The settings folder without a window system: `configDir` when given, else
// KVPLUS_CONFIG_DIR, else $XDG_CONFIG_HOME/korvell-plus, else
// ~/.config/korvell-plus; with a trailing '/'.
std::string ConfigFolderFromEnvironment(const std::string& configDir);

// Takes only the row-lock password record (SPwd$) from the settings file at
// `path`, after checking the whole file as start-up does. A missing file
// leaves the record as it is (unprotected) and is not an error. False with a
// reason when the file exists but cannot be used.
bool LoadPasswordRecord(KvState& S, const std::string& path, std::string* error);

// Takes only the print settings (the header set-up Hdr and PrintOptions) from
// the settings file at `path`, after checking the whole file as start-up
// does. A missing file leaves the defaults and is not an error. False with a
// reason when the file exists but cannot be used.
bool LoadPrintSettings(KvState& S, const std::string& path, std::string* error);

}  // namespace kv
