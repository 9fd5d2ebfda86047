#include "tests/support/BadEntries.h"

#include <cctype>
#include <cmath>

namespace kv::test {

const std::vector<BadEntry>& BadEntries() {
  static const std::vector<BadEntry> table = {
      // name                 text                        locale   number  date
      {"letters", "abc", "en_US", true, true},
      {"two points", "12.3.4", "en_US", true, false},  // 12/3/2004 as a date
      {"lone plus", "+", "en_US", true, true},
      {"lone minus", "-", "en_US", true, true},
      {"exponent", "1e308", "en_US", true, true},
      {"twenty digits", "99999999999999999999", "en_US", false, true},
      {"NaN", "NaN", "en_US", true, true},
      {"inf", "inf", "en_US", true, true},
      {"minus inf", "-inf", "en_US", true, true},
      {"German separators", "1.000,50", "en_US", false, true},
      {"US separators", "1,000.50", "de_DE", false, true},
      {"empty", "", "en_US", false, true},
      {"40000 digits", std::string(40000, '9'), "en_US", true, true},
      {"40000 letters", std::string(40000, 'x'), "en_US", true, true},
      {"31 February", "31/02/2027", "en_US", true, true},
      {"February 31", "02/31/2027", "en_US", true, true},
      {"zero date", "00/00/0000", "en_US", true, true},
      {"year 9999", "12/31/9999", "en_US", true, false},
      {"markup", "<img src=x>", "en_US", true, true},
  };
  return table;
}

bool QuotesNonFinite(const std::string& message, const std::string& typed) {
  std::string text = message;
  // The entry is quoted as typed, or without the minus sign that a box for
  // signed amounts takes off first.
  for (const std::string& quoted : {typed, typed.size() > 1 && typed[0] == '-' ? typed.substr(1) : std::string()}) {
    if (quoted.empty()) continue;
    for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at))
      text.erase(at, quoted.size());
  }
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"inf", "nan"}) {
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
      const std::size_t end = at + 3;
      const bool endsWord = end == lower.size() || !std::isalpha(static_cast<unsigned char>(lower[end])) ||
                            lower.compare(at, 8, "infinity") == 0;
      if (startsWord && endsWord) return true;
    }
  }
  return false;
}

bool AllFinite(const KvState& S) {
  bool ok = true;
  ScheduleRows rows = S.sched.Rows();
  rows.ForEachArray([&ok](const char*, auto& a) {
    for (const auto& v : a)
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) ok = ok && std::isfinite(v);
  });
  const CalcState& c = S.calc;
  for (double v : {c.PVal, c.IntRate, c.Pmt, c.FVal, c.NP, c.EIF, c.Years, c.RemainingPeriods, c.NumYears})
    ok = ok && std::isfinite(v);
  return ok;
}

std::string StateDifference(const KvState& before, const KvState& after, bool withCalculator) {
  KvState a = after;
  // Scratch of a pending edit.
  a.sched.FillMode = before.sched.FillMode;
  a.sched.PmtNum = before.sched.PmtNum;
  a.sched.NewPmt = before.sched.NewPmt;
  a.sched.StartPmtNum = before.sched.StartPmtNum;
  a.sched.NewPctInt = before.sched.NewPctInt;
  a.sched.LumpsumPmt = before.sched.LumpsumPmt;
  if (!withCalculator) a.calc = before.calc;

  std::string diff;
  auto note = [&diff](bool same, const char* name) {
    if (!same) diff += std::string(diff.empty() ? "" : ", ") + name;
  };
  note(a.calc == before.calc, "calculator");
  note(a.settings == before.settings, "settings");
  note(a.setup == before.setup, "setup");
  note(a.sched.Rows() == before.sched.Rows(), "schedule rows");
  note(a.sched == before.sched, "schedule");
  note(a.reports == before.reports, "reports");
  note(a.intl == before.intl, "regional settings");
  note(a.display == before.display, "display");
  note(a.handles == before.handles, "windows");
  return diff;
}

}  // namespace kv::test
