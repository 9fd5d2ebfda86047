#pragma once
#include <string>

#include "platform/Platform.h"

namespace kv {

// Regional settings of common locales, for the parts of the program that run
// without Qt (the command-line tool, tests). Names like "de_DE", "de_DE.UTF-8"
// or "de-DE". False for a locale it does not know.
bool RegionalPreset(const std::string& localeName, RegionalSettings& out);

// The locale named by KVPLUS_LOCALE, then LC_ALL, LC_NUMERIC, LANG; "en_US" when none.
std::string LocaleNameFromEnvironment();

}  // namespace kv
