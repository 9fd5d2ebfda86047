#include "schedule/SheetLayout.h"

#include <algorithm>

#include "core/CodeTables.h"
#include "core/Pictures.h"
#include "schedule/CalcBridge.h"

namespace kv {

namespace {

using C = SheetColumn;

int LevelIndex(double level) {
  // Levels 4 (widest) to 1 (narrowest) are rows 0 to 3 of the width tables.
  const int l = static_cast<int>(level);
  return (l >= 1 && l <= 4 && l == level) ? 4 - l : 1;
}

}  // namespace

const std::vector<SheetColumn>& SheetColumns(DayCount method) {
  static const std::vector<C> k360{C::Date,      C::Pct_Int, C::Payment, C::Interest,
                                   C::Principal, C::Balance, C::Cum_Int, C::EqIntF};
  static const std::vector<C> kExact{C::Date,      C::Days,    C::Pct_Int, C::Payment, C::Interest,
                                     C::Principal, C::Balance, C::Cum_Int, C::EqIntF};
  return method == DayCount::Days360 ? k360 : kExact;
}

std::vector<int> SheetColumnWidths(DayCount method, double level) {
  static const int k360[4][8] = {{11, 7, 16, 15, 16, 17, 17, 24},
                                 {10, 6, 12, 12, 12, 14, 14, 22},
                                 {9, 6, 11, 11, 11, 13, 13, 20},
                                 {9, 6, 9, 9, 9, 11, 11, 20}};
  static const int kExact[4][9] = {{11, 5, 7, 16, 15, 16, 17, 17, 24},
                                   {10, 5, 6, 12, 12, 12, 14, 14, 22},
                                   {10, 5, 6, 10, 10, 10, 12, 12, 20},
                                   {10, 5, 6, 8, 8, 8, 10, 10, 20}};
  const int i = LevelIndex(level);
  if (method == DayCount::Days360) return {std::begin(k360[i]), std::end(k360[i])};
  return {std::begin(kExact[i]), std::end(kExact[i])};
}

const char* SheetColumnHeading(SheetColumn c) {
  switch (c) {
    case C::Date: return "Date";
    case C::Days: return "Days";
    case C::Pct_Int: return "Pct.Int";
    case C::Payment: return "Payment";
    case C::Interest: return "Interest";
    case C::Principal: return "Principal";
    case C::Balance: return "Balance";
    case C::Cum_Int: return "Cum.Int";
    case C::EqIntF: return "Int.Factor";
  }
  return "";
}

const char* SheetColumnPicture(SheetColumn c) {
  switch (c) {
    case C::Date: return "";
    case C::Days: return "####";
    case C::Pct_Int: return "#Intl(,####.###)";
    case C::EqIntF: return "#Intl(,#.############)";
    case C::Payment:
    case C::Interest:
    case C::Principal: return "#Intl(,###########.##)";
    case C::Balance:
    case C::Cum_Int: return "#Intl(,#############.##)";
  }
  return "";
}

double SheetCellValue(const KvState& S, long row, SheetColumn c) {
  const auto& sc = S.sched;
  const std::size_t r = static_cast<std::size_t>(row);
  auto at = [r](const Numbers& a) { return r < a.size() ? a[r] : 0.0; };
  switch (c) {
    case C::Date: return at(sc.DateVal);
    case C::Days: return at(sc.Days);
    case C::Pct_Int: return at(sc.Pct_Int);
    case C::Payment: return at(sc.Payment);
    case C::Interest: return at(sc.Interest);
    case C::Principal: return at(sc.Principal);
    case C::Balance: return at(sc.Balance);
    case C::Cum_Int: return at(sc.Cum_Int);
    case C::EqIntF: return at(sc.EqIntF);
  }
  return 0;
}

std::string SheetCellText(const KvState& S, long row, SheetColumn c) {
  if (row < 1) return "";
  if (c == C::Date) {
    const std::size_t r = static_cast<std::size_t>(row);
    return r < S.sched.Date.size() ? S.sched.Date[r] : "";
  }
  return TrimBlanks(FormatPicture(S, SheetCellValue(S, row, c), SheetColumnPicture(c)));
}

Outcome<> SheetCellTyped(ScheduleSession& s, long row, SheetColumn c, const std::string& typed) {
  KvState& S = s.S;
  auto& sc = S.sched;
  Outcome<> out;
  if (row < 1 || row > RowCount(S) || !HasRows(S)) {
    out.kind = OutcomeKind::Refused;
    return out;
  }
  const std::size_t r = static_cast<std::size_t>(row);
  if (c == C::Payment) {
    double amount = 0;
    out = ReadAmountEntry(S, typed, amount);
    if (!out.accepted()) return out;
    sc.Payment[r] = amount;
  } else if (c == C::Pct_Int) {
    const EntryValue rate = ReadPctEntry(S, TrimBlanks(typed));
    if (!rate.valid()) {
      out.Refuse(OutcomeKind::BadInput, rate.invalid);
      return out;
    }
    sc.Pct_Int[r] = rate.value;
  } else if (c == C::Date) {
    const bool editable = S.settings.ExactDayMode != DayCount::Days360 && static_cast<double>(row) > sc.LLR;
    if (editable && ReadDateEntry(S, TrimBlanks(typed)) < 3) return ValidDateEntry(S, TrimBlanks(typed));
    sc.Date[r] = TrimBlanks(typed);
  }
  return SheetCellChanged(s, row, c);
}

std::string CompoundingPicture(double k) {
  const CompoundingInfo* info = FindCompounding(k);
  return info && info->picture && *info->picture ? info->picture : "$bagsa.bmp";
}

RowRange SelectedRows(const KvState& S, long rows) {
  const Numbers& sel = S.reports.sel;
  const long first = sel.size() > 2 ? static_cast<long>(sel[2]) : 1;
  const long last = sel.size() > 4 ? static_cast<long>(sel[4]) : first;
  RowRange r{std::clamp(first, 1L, std::max(1L, rows)), std::clamp(last, 1L, std::max(1L, rows))};
  if (r.last < r.first) r.last = r.first;
  return r;
}

}  // namespace kv
