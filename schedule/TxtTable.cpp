#include "schedule/TxtTable.h"

#include "core/DatePicture.h"
#include "schedule/CalcBridge.h"

namespace kv {

std::vector<std::string> TxtTable(KvState& S, Platform& P) {
  const auto& sc = S.sched;
  const bool days = S.settings.dayCount() == DayCount::Exact365;
  const long rows = static_cast<long>(sc.LastN);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(rows) + 2);
  lines.push_back(std::string(" Pmt") + "  " + "  Date  " + (days ? "   Days" : "") + " Pct Int. " + " Payment  " +
                  "Interest  " + "Principal" + "    Balance " + "  Cum. Int.");
  const double start = ReadMoneyEntry(S, P, sc.T80Str);
  lines.push_back(std::string(4, ' ') + "  " +
                  FormatDatePicture(static_cast<long>(S.setup.StartDateVal), S.intl.IntDateFmt) +
                  (days ? std::string(6, ' ') : "") + std::string(9, ' ') + std::string(10, ' ') +
                  std::string(10, ' ') + std::string(10, ' ') + PictureText(S, start, "#Intl(#########.##)") +
                  std::string(12, ' '));
  for (long n = 1; n <= rows; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    lines.push_back(PictureText(S, sc.Pmt_Num[i], "####") + "  " + sc.Date[i] +
                    (days ? PictureText(S, sc.Days[i], "######") : "") +
                    PictureText(S, sc.Pct_Int[i], "#Intl(#####.###)") +
                    PictureText(S, sc.Payment[i], "#Intl(#######.##)") +
                    PictureText(S, sc.Interest[i], "#Intl(#######.##)") +
                    PictureText(S, sc.Principal[i], "#Intl(#######.##)") +
                    PictureText(S, sc.Balance[i], "#Intl(#########.##)") +
                    PictureText(S, sc.Cum_Int[i], "#Intl(#########.##)"));
  }
  return lines;
}

}  // namespace kv
