// Reads any text as a typed date under each regional setting, and rewrites
// it as a date stored under another order.
#include "core/DatePicture.h"
#include "calc/DateText.h"
#include "platform/Dates.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  KvState S;
  ScriptedPlatform P;
  fuzz::StartUp(S, P, fuzz::LocaleFor(data[0]));
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  const long day = ParseDateMDY(DateStringInUSFmt(text, S.intl.FirstDateField));
  if (day >= 3) FormatDatePicture(day, S.intl.IntDateFmt);
  static const char* const kOrders[] = {"mm/dd/yyyy", "dd.mm.yyyy", "yyyy-mm-dd", "dd/mm/yyyy"};
  NewDateStringFormat(text, kOrders[data[1] % 4], S.intl.DateFmtStr);
  return 0;
}
