#include "platform/RegionalPresets.h"

#include <cstdlib>

namespace kv {
namespace {

struct Preset {
  const char* name;
  const char* dec;
  const char* group;
  const char* currency;
  const char* dateSep;
  const char* picture;
};

// Separators and date orders as the Unicode locale data gives them.
const Preset kPresets[] = {
    {"en_US", ".", ",", "$", "/", "D(m1/d1/y2)"},
    {"en_CA", ".", ",", "$", "-", "D(y2-m1-d1)"},
    {"fr_CA", ",", "\u00A0", "$", "-", "D(y2-m1-d1)"},
    {"en_GB", ".", ",", "\u00A3", "/", "D(d1/m1/y2)"},
    {"en_AU", ".", ",", "$", "/", "D(d1/m1/y2)"},
    {"de_DE", ",", ".", "\u20AC", ".", "D(d1.m1.y2)"},
    {"de_CH", ".", "\u2019", "CHF", ".", "D(d1.m1.y2)"},
    {"fr_FR", ",", "\u202F", "\u20AC", "/", "D(d1/m1/y2)"},
    {"sv_SE", ",", "\u00A0", "kr", "-", "D(y2-m1-d1)"},
    {"ja_JP", ".", ",", "\uFFE5", "/", "D(y2/m1/d1)"},
    {"nl_NL", ",", ".", "\u20AC", "-", "D(d1-m1-y2)"},
    {"es_ES", ",", ".", "\u20AC", "/", "D(d1/m1/y2)"},
    {"it_IT", ",", ".", "\u20AC", "/", "D(d1/m1/y2)"},
};

std::string Normalize(const std::string& name) {
  std::string n = name.substr(0, name.find_first_of(".@"));
  for (auto& c : n)
    if (c == '-') c = '_';
  return n;
}

}  // namespace

bool RegionalPreset(const std::string& localeName, RegionalSettings& out) {
  std::string n = Normalize(localeName);
  if (n == "C" || n == "POSIX" || n.empty()) n = "en_US";
  for (const auto& p : kPresets) {
    if (n == p.name) {
      out = RegionalSettings{p.name, p.dec, p.group, p.currency, p.dateSep, p.picture};
      return true;
    }
  }
  return false;
}

std::string LocaleNameFromEnvironment() {
  for (const char* var : {"KVPLUS_LOCALE", "LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "en_US";
}

}  // namespace kv
