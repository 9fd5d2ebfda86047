#include "tests/calc/CalcTestSupport.h"

#include "platform/Dates.h"
#include "shell/Startup.h"

namespace kv::test {

const std::vector<std::string>& AllLocales() {
  static const std::vector<std::string> kLocales{"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP"};
  return kLocales;
}

KvState StateFor(const std::string& locale) {
  ScriptedPlatform P;
  P.UseLocale(locale);
  P.today = DayNumber(2001, 5, 7);
  KvState S;
  InternationalVariables(S, P);
  return S;
}

}  // namespace kv::test
