#include "schedule/TxtTable.h"

#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "schedule/CalcBridge.h"

namespace kv {

std::vector<std::string> TxtTable(const KvState& S, Outcome<>* said) {
  const auto& sc = S.sched;
  const bool days = S.settings.ExactDayMode == DayCount::Exact365;
  const long rows = static_cast<long>(sc.LastN);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(rows) + 2);
  lines.push_back(std::string(" Pmt") + "  " + "  Date  " + (days ? "   Days" : "") + " Pct Int. " + " Payment  " +
                  "Interest  " + "Principal" + "    Balance " + "  Cum. Int.");
  const double start = ReadMoneyEntry(S, sc.StartBalanceStr, said);
  lines.push_back(
      std::string(4, ' ') + "  " + FormatDatePicture(static_cast<long>(S.setup.StartDateVal), S.intl.IntDateFmt) +
      (days ? std::string(6, ' ') : "") + std::string(9, ' ') + std::string(10, ' ') + std::string(10, ' ') +
      std::string(10, ' ') + PictureText(S, start, "#Intl(#########.##)") + std::string(12, ' '));
  // Each picture is read once; every piece is appended to its line in place.
  const NumberPicture whole(S.intl, "####"), days6(S.intl, "######"), rate(S.intl, "#Intl(#####.###)"),
      amount(S.intl, "#Intl(#######.##)"), balance(S.intl, "#Intl(#########.##)");
  for (long n = 1; n <= rows; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    std::string line;
    line.reserve(96);
    whole.AppendPadded(line, sc.Pmt_Num[i]);
    line += "  ";
    line += sc.Date[i];
    if (days) days6.AppendPadded(line, sc.Days[i]);
    rate.AppendPadded(line, sc.Pct_Int[i]);
    amount.AppendPadded(line, sc.Payment[i]);
    amount.AppendPadded(line, sc.Interest[i]);
    amount.AppendPadded(line, sc.Principal[i]);
    balance.AppendPadded(line, sc.Balance[i]);
    balance.AppendPadded(line, sc.Cum_Int[i]);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kv
