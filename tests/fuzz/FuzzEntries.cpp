// Reads any text as a money, rate and number entry under each regional
// setting, and converts it as texts stored under other settings are.
#include "calc/DateText.h"
#include "calc/EntryBoxes.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  KvState S;
  ScriptedPlatform P;
  fuzz::StartUp(S, P, fuzz::LocaleFor(data[0]));
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto& I = S.intl;
  const double money = MoneyEntry(text, I.IntDecSep, I.Int1000Sep, I.IntCurSym).value;
  const double rate = PctEntry(text, I.IntDecSep, I.Int1000Sep).value;
  const double number = NumEntry(text, I.IntDecSep, I.Int1000Sep).value;
  CountEntry(text);
  FmtNumBx(money, I.IntDecSep);
  FmtPctBx(rate, I.IntDecSep);
  FmtNumBx(number, I.IntDecSep);
  ChangeCurrencyToSelectedRegionalSettingsFormat(S, text);
  ChangePctIntToSelectedRegionalSettingsFormat(S, text);
  ChangeNumToSelectedRegionalSettingsFormat(S, text);
  return 0;
}
