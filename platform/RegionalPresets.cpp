#include "platform/RegionalPresets.h"

#include <cstdlib>

namespace kv {
namespace {

// Where the symbol and the minus sign stand ("\u00A4" the symbol, "#" the number).
struct MoneyPattern {
  const char* positive;
  const char* negative;
};
constexpr MoneyPattern kSymbolFirst{"\u00A4#", "-\u00A4#"};
constexpr MoneyPattern kSymbolAfter{"#\u00A0\u00A4", "-#\u00A0\u00A4"};
constexpr MoneyPattern kSymbolFirstSpaced{"\u00A4\u00A0#", "-\u00A4\u00A0#"};

struct Preset {
  const char* name;
  const char* dec;
  const char* group;
  const char* currency;
  const char* dateSep;
  const char* picture;
  MoneyPattern money;
};

// Separators, date orders and money patterns as the Unicode locale data gives
// them (a negative amount always with a leading minus sign).
const Preset kPresets[] = {
    {"en_US", ".", ",", "$", "/", "D(m1/d1/y2)", kSymbolFirst},
    {"en_CA", ".", ",", "$", "-", "D(y2-m1-d1)", kSymbolFirst},
    {"fr_CA", ",", "\u00A0", "$", "-", "D(y2-m1-d1)", kSymbolAfter},
    {"en_GB", ".", ",", "\u00A3", "/", "D(d1/m1/y2)", kSymbolFirst},
    {"en_AU", ".", ",", "$", "/", "D(d1/m1/y2)", kSymbolFirst},
    {"de_DE", ",", ".", "\u20AC", ".", "D(d1.m1.y2)", kSymbolAfter},
    {"de_CH", ".", "\u2019", "CHF", ".", "D(d1.m1.y2)", kSymbolAfter},
    {"fr_FR", ",", "\u202F", "\u20AC", "/", "D(d1/m1/y2)", kSymbolAfter},
    {"sv_SE", ",", "\u00A0", "kr", "-", "D(y2-m1-d1)", kSymbolAfter},
    {"ja_JP", ".", ",", "\uFFE5", "/", "D(y2/m1/d1)", kSymbolFirst},
    {"nl_NL", ",", ".", "\u20AC", "-", "D(d1-m1-y2)", kSymbolFirstSpaced},
    {"es_ES", ",", ".", "\u20AC", "/", "D(d1/m1/y2)", kSymbolAfter},
    {"it_IT", ",", ".", "\u20AC", "/", "D(d1/m1/y2)", kSymbolAfter},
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
      out = RegionalSettings{p.name,    p.dec,     p.group,          p.currency,
                             p.dateSep, p.picture, p.money.positive, p.money.negative};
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
