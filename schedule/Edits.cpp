#include "schedule/Edits.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/DatePicture.h"
#include "core/Limits.h"
#include "schedule/CalcBridge.h"

namespace kv {
namespace {

std::size_t Ix(long n) { return static_cast<std::size_t>(n); }

std::string Trim(const std::string& t) {
  const auto b = t.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const auto e = t.find_last_not_of(" \t\r\n");
  return t.substr(b, e - b + 1);
}

std::string DateText(const KvState& S, long day) { return FormatDatePicture(day, S.intl.IntDateFmt); }

long DateAt(const KvState& S, long n) { return static_cast<long>(S.sched.DateVal[Ix(n)]); }

std::string WholeText(double v) { return FixedText(v, 0); }

// The rate of the period that ends on `row`: a row put into that period, and
// interest for days inside it, bear this rate, so that a rate change made on
// an earlier date is not undone for the days before the new row.
double RateOfPeriodEndingAt(const KvState& S, long row) {
  const auto& rates = S.sched.Pct_Int;
  const long last = static_cast<long>(rates.size()) - 1;
  return rates[Ix(std::clamp(row, 1L, last))];
}

void AddFootnoteIfAny(ScheduleSession& s, const std::string& footnote, const std::string& dateText) {
  if (!Trim(footnote).empty()) UpdateFootnotes(s, Trim(footnote), dateText);
}

const char* const kNotADate = "The date entry is not a valid date, please correct";

// The date checks shared by lumpsums and interest changes.
void CheckEditDate(const KvState& S, long d, bool lumpsum, EditOutcome& out) {
  const auto& sc = S.sched;
  const long rows = RowCount(S);
  auto refuse = [&out](std::string text, const char* caption, MsgIcon icon = kIconNone) {
    out.Refuse(OutcomeKind::Refused, {std::move(text), caption, icon}, EditField::DateOrRow);
  };
  if (d < 3) {
    out.Refuse(OutcomeKind::BadInput, {kNotADate, "Error"}, EditField::DateOrRow);
  } else if (sc.LLR > 0 && d <= DateAt(S, std::min(rows, static_cast<long>(sc.LLR)))) {
    // A lock beyond the last row locks every row.
    const std::string lockedDate = sc.Date[Ix(std::min(rows, static_cast<long>(sc.LLR)))];
    refuse(lumpsum ? "Rows 1 to " + WholeText(sc.LLR) + " (" + lockedDate + ")" + " are locked and cannot be edited."
                   : "Rows 1 to " + WholeText(sc.LLR) + " ('" + lockedDate + "')" + " are locked and cannot be edited.",
           "Locked Row", kIconInformation);
  } else if (d < static_cast<long>(S.setup.StartDateVal)) {
    refuse(lumpsum ? "Invalid date entry. The date entry for lumpsum payments must occur after the "
                     "mortgage start date, please correct"
                   : "Invalid date entry. The date entry for interest changes must occur after the "
                     "mortgage start date, please correct",
           "Error");
  } else if (d > DateAt(S, rows)) {
    refuse(
        "Invalid date entry. The date entry for lumpsum payments must occur on or before the last "
        "payment date, please correct",
        "Error");
  }
}

void Note360DayRowsOnly(EditOutcome& out) {
  Message m{
      "You selected the 360 day method for calculating your mortgage. This method will allow you to "
      "add rows on regular payment days only.",
      "Please Note", kIconInformation};
  m.beep = true;
  out.Refuse(OutcomeKind::Refused, std::move(m), EditField::DateOrRow);
}

void LumpsumExactDay(ScheduleSession& s, long d, double a, bool add0, bool existing, const std::string& dText,
                     const std::string& footnote) {
  KvState& S = s.S;
  auto& sc = S.sched;
  const bool separate = !existing;
  const long first = DateAt(S, 1);
  if (d < first || (d == first && (separate || add0))) {
    AddRow(S, 1, dText, a, S.calc.IntRate);
    sc.PmtNum = 1;
    sc.FillMode = PendingCalc::RowsChanged;
    AddFootnoteIfAny(s, footnote, dText);
    return;
  }
  if (d == first) {
    sc.NewPmt = sc.Payment[1] + a;
    sc.PmtNum = 1;
    sc.FillMode = PendingCalc::OnePayment;
    AddFootnoteIfAny(s, footnote, dText);
    return;
  }
  const long dates = DateCount(S);
  for (long n = 1; n < dates; ++n) {
    const long here = DateAt(S, n), next = DateAt(S, n + 1);
    if ((here < d && d < next) || (d == next && (separate || add0))) {
      AddRow(S, n + 1, dText, a, RateOfPeriodEndingAt(S, n + 1));
      sc.PmtNum = static_cast<double>(n + 1);
      sc.FillMode = PendingCalc::RowsChanged;
      AddFootnoteIfAny(s, footnote, dText);
      return;
    }
    if (d == next) {
      sc.NewPmt = sc.Payment[Ix(n + 1)] + a;
      sc.PmtNum = static_cast<double>(n + 1);
      sc.FillMode = PendingCalc::OnePayment;
      AddFootnoteIfAny(s, footnote, dText);
      return;
    }
  }
}

void Lumpsum360Day(ScheduleSession& s, long d, double a, bool add0, bool existing, const std::string& dText,
                   const std::string& footnote, EditOutcome& out) {
  KvState& S = s.S;
  auto& sc = S.sched;
  const bool separate = !existing;
  const long first = DateAt(S, 1);
  long regular = 0;  // R: the payment date the lumpsum moves to
  double credit = 0;
  if ((d <= first && separate && !add0) || (d == first && add0)) {
    regular = first;
    credit = a * InterestUntilNextPaymentDate(S, regular, d, S.calc.IntRate);
    AddRow(S, 1, sc.Date[1], a + credit, S.calc.IntRate);
    sc.PmtNum = 1;
    sc.FillMode = PendingCalc::RowsChanged;
  } else if (d < first && add0) {
    Note360DayRowsOnly(out);
    return;
  } else if (d > first && (separate || add0)) {
    const long dates = DateCount(S);
    for (long n = 1; n < dates; ++n) {
      const long here = DateAt(S, n), next = DateAt(S, n + 1);
      if ((here < d && d <= next && !add0) || (here < d && d == next)) {
        regular = next;
        const double rate = RateOfPeriodEndingAt(S, n + 1);
        credit = a * InterestUntilNextPaymentDate(S, regular, d, rate);
        AddRow(S, n + 1, sc.Date[Ix(n + 1)], a + credit, rate);
        sc.PmtNum = static_cast<double>(n + 1);
        sc.FillMode = PendingCalc::RowsChanged;
        break;
      }
      if (here < d && d < next && add0) {
        Note360DayRowsOnly(out);
        return;
      }
    }
  } else if (d <= first) {
    regular = first;
    credit = a * InterestUntilNextPaymentDate(S, regular, d, S.calc.IntRate);
    sc.NewPmt = sc.Payment[1] + a + credit;
    sc.PmtNum = 1;
    sc.FillMode = PendingCalc::OnePayment;
  } else {
    const long rows = RowCount(S);
    for (long n = 1; n < rows; ++n) {
      const long here = DateAt(S, n), next = DateAt(S, n + 1);
      if (here < d && d <= next) {
        regular = next;
        credit = a * InterestUntilNextPaymentDate(S, regular, d, RateOfPeriodEndingAt(S, n + 1));
        sc.NewPmt = sc.Payment[Ix(n + 1)] + a + credit;
        sc.PmtNum = static_cast<double>(n + 1);
        sc.FillMode = PendingCalc::OnePayment;
        break;
      }
    }
  }
  if (regular == 0) return;
  if (!add0 && d != regular) {
    out.Notice({"The entered date is not a regular payment date. You will be credited with " +
                    MoneyInSentence(S, credit) + " for " + WholeText(static_cast<double>(regular - d)) +
                    " days of interest. This increases the lumpsum payment on " + DateText(S, regular) +
                    ", your next regular payment date to: " + MoneyInSentence(S, a + credit) +
                    "\r\n\r\nFor mortgages with irregular payment/lumpsum payment dates, it is recommended to "
                    "select an Exact day factor method to calculate your mortgages.",
                "For your information", kIconInformation});
  }
  if (out.accepted()) AddFootnoteIfAny(s, footnote, dText);
}

void Notice360DayRateDate(EditOutcome& out) {
  out.Refuse(OutcomeKind::Refused,
             {"You have selected the '360 day' method for calculating this mortgage. This method requires that "
              "the entered date is a regular payment date. Select an 'exact day' factors method for more "
              "flexible date and payment entries. ",
              "Invalid Date Entry", kIconInformation},
             EditField::DateOrRow);
}

// A forgotten entry, pointed out with a beep first.
Message Forgotten(const char* text) {
  Message m{text, "Oooops", kIconInformation};
  m.beep = true;
  return m;
}

template <typename V>
void CutRows(V& a, long first, long count) {
  const long len = static_cast<long>(a.size()) - 1;
  if (first > len) return;
  const long last = std::min(len, first + count - 1);
  a.erase(a.begin() + first, a.begin() + last + 1);
}

template <typename V, typename T>
void InsertAt(V& a, long at, const T& value) {
  const long len = static_cast<long>(a.size());
  a.insert(a.begin() + std::min(at, len), value);
}

// Runs an edit on a schedule that has rows, holding what it starts from until
// its calculation; a refused edit changed nothing and lets go of it. Without
// rows the edit is refused and nothing is said.
template <typename Edit>
EditOutcome HeldEdit(KvState& S, Edit edit) {
  HoldEditStart(S);
  EditOutcome out;
  if (HasRows(S))
    out = edit();
  else
    out.kind = OutcomeKind::Refused;
  if (!out.accepted()) S.sched.BeforeEdit = EditStart{};
  return out;
}

// A lumpsum, or an extra row of no payment (add0PmtRow 1).
EditOutcome Lumpsum(ScheduleSession& s, int add0PmtRow, const LumpsumInput& in) {
  KvState& S = s.S;
  EditOutcome out;
  const bool add0 = add0PmtRow != 0;
  double a = 0;
  if (!add0) {
    if (Trim(in.amount).empty())
      out.Refuse(OutcomeKind::BadInput, Forgotten("You forgot to enter a lumpsum payment"), EditField::AmountOrRate);
    else if (const Outcome<> amount = ReadAmountEntry(S, in.amount, a); !amount.accepted())
      out.Refuse(amount.kind, amount.messages.front(), EditField::AmountOrRate);
  }
  S.sched.LumpsumPmt = a;
  const long d = ReadDateEntry(S, in.date);
  // The date is checked also after a faulty amount: one press reports both.
  CheckEditDate(S, d, true, out);
  if (!out.accepted()) return out;
  const std::string dText = DateText(S, d);
  if (S.settings.ExactDayMode != DayCount::Days360)
    LumpsumExactDay(s, d, a, add0, in.existingRow, dText, in.footnote);
  else
    Lumpsum360Day(s, d, a, add0, in.existingRow, dText, in.footnote, out);
  return out;
}

// A new payment from a payment number to the end.
EditOutcome PaymentSeries(ScheduleSession& s, const SeriesInput& in) {
  KvState& S = s.S;
  auto& sc = S.sched;
  EditOutcome out;
  double amount = 0;
  if (const Outcome<> read = ReadAmountEntry(S, in.amount, amount); !read.accepted()) {
    out.Refuse(read.kind, read.messages.front(), EditField::AmountOrRate);
    return out;
  }
  const EntryValue start = ReadNumEntry(S, in.startRow);
  if (!start.valid()) {
    out.Refuse(OutcomeKind::BadInput, start.invalid, EditField::DateOrRow);
    return out;
  }
  const long rows = RowCount(S);
  if (start.value > 0 && start.value <= sc.LLR) {
    out.Refuse(OutcomeKind::Refused, {LockedRowsText(S), "Locked Row", kIconInformation}, EditField::DateOrRow);
  } else if (start.value < 1 || start.value > static_cast<double>(rows)) {
    out.Refuse(OutcomeKind::Refused,
               {"The number entered for start payment number cannot be less than 1 and not more than " +
                    PictureText(S, static_cast<double>(rows), "####") + " for the selected mortgage term.",
                "Payment number"},
               EditField::DateOrRow);
  } else {
    sc.NewPmt = amount;
    sc.StartPmtNum = Whole(start.value);
    sc.FillMode = PendingCalc::PaymentSeries;
    AddFootnoteIfAny(s, in.footnote, sc.Date[Ix(static_cast<long>(sc.StartPmtNum))]);
  }
  return out;
}

// A new rate from a date on, with the payments kept or recomputed.
EditOutcome RateChange(ScheduleSession& s, const RateChangeInput& in) {
  KvState& S = s.S;
  auto& sc = S.sched;
  EditOutcome out;
  double rate = 0;
  if (Trim(in.rate).empty()) {
    out.Refuse(OutcomeKind::BadInput, Forgotten("You forgot to enter an interest rate"), EditField::AmountOrRate);
  } else {
    const EntryValue read = ReadPctEntry(S, in.rate);
    if (!read.valid())
      out.Refuse(OutcomeKind::BadInput, read.invalid, EditField::AmountOrRate);
    else if (!RateWithinLimits(read.value))
      out.Refuse(OutcomeKind::Refused, {RateLimitText(), kLimitCaption}, EditField::AmountOrRate);
    else
      rate = read.value;
  }
  const long d = ReadDateEntry(S, in.date);
  CheckEditDate(S, d, false, out);
  if (!out.accepted()) return out;
  sc.NewPctInt = rate;
  sc.NewPmt = in.changePayments ? NewPmtCalc(S, d, rate) : 0;
  const PendingCalc kind = in.changePayments ? PendingCalc::RateAndPayment : PendingCalc::Rate;
  const std::string dText = DateText(S, d);
  const bool exactDay = S.settings.ExactDayMode != DayCount::Days360;
  auto accept = [&](double startRow) {
    sc.StartPmtNum = startRow;
    sc.FillMode = kind;
    AddFootnoteIfAny(s, in.footnote, dText);
    MarkRateVariable(S, rate);
  };
  const long first = DateAt(S, 1);
  if (d < first) {
    if (!exactDay) {
      Notice360DayRateDate(out);
      return out;
    }
    AddRow(S, 1, dText, 0, S.calc.IntRate);
    accept(2);
    return out;
  }
  const long dates = DateCount(S);
  for (long n = 1; n <= dates; ++n) {
    const long here = DateAt(S, n);
    if (n < dates && here < d && d < DateAt(S, n + 1)) {
      if (!exactDay) {
        Notice360DayRateDate(out);
        return out;
      }
      AddRow(S, n + 1, dText, 0, RateOfPeriodEndingAt(S, n + 1));
      accept(static_cast<double>(n + 2));
      return out;
    }
    if (d == here) {
      accept(static_cast<double>(n + 1));
      return out;
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- edits

Outcome<> ReadAmountEntry(const KvState& S, const std::string& text, double& amount) {
  std::string t = Trim(text);
  bool negative = false;
  // A lone "-" is left for the reader to report.
  if (t.size() > 1 && t[0] == '-') {
    negative = true;
    t = t.substr(1);
  }
  Outcome<> out;
  const EntryValue v = ReadMoneyEntry(S, t);
  if (!v.valid())
    out.Refuse(OutcomeKind::BadInput, v.invalid);
  else if (!AmountWithinLimits(v.value))
    out.Refuse(OutcomeKind::Refused, {AmountLimitText(S), kLimitCaption});
  else
    amount = negative ? -v.value : v.value;
  return out;
}

EditOutcome LumpsumPaymentProc(ScheduleSession& s, int add0PmtRow, const LumpsumInput& in) {
  return HeldEdit(s.S, [&] { return Lumpsum(s, add0PmtRow, in); });
}

EditOutcome SeriesOfPaymentsProc(ScheduleSession& s, const SeriesInput& in) {
  return HeldEdit(s.S, [&] { return PaymentSeries(s, in); });
}

EditOutcome NewPctIntProc(ScheduleSession& s, const RateChangeInput& in) {
  return HeldEdit(s.S, [&] { return RateChange(s, in); });
}

void FootnoteProc(ScheduleSession& s, const std::string& dateText, const std::string& footnote) {
  const long d = ReadDateEntry(s.S, dateText);
  const std::string text = d >= 3 ? DateText(s.S, d) : Trim(dateText);
  AddFootnoteIfAny(s, footnote, text);
}

Outcome<> ValidDateEntry(const KvState& S, const std::string& dateText) {
  Outcome<> out;
  if (ReadDateEntry(S, dateText) < 3) out.Refuse(OutcomeKind::BadInput, {kNotADate, "Error"});
  return out;
}

Outcome<> AddFootnoteProc(ScheduleSession& s, const std::string& dateText, const std::string& text) {
  Outcome<> out = ValidDateEntry(s.S, dateText);
  if (out.accepted()) AddFootnoteIfAny(s, text, DateText(s.S, ReadDateEntry(s.S, dateText)));
  return out;
}

long CalcEndOfMtgeIndex(const KvState& S) {
  const long rows = std::min(RowCount(S), static_cast<long>(S.sched.Balance.size()) - 1);
  for (long n = 1; n <= rows; ++n)
    if (S.sched.Balance[Ix(n)] < 0.005) return n;
  return rows;
}

double InterestUntilNextPaymentDate(const KvState& S, long nextDate, long date, double rate) {
  return ExactDaySplitFactor(S, rate, date, nextDate);
}

double NewPmtCalc(const KvState& S, long d, double rate) {
  const auto& sc = S.sched;
  if (!HasRows(S)) return 0;
  const long end = CalcEndOfMtgeIndex(S);
  const long rows = RowCount(S);
  const long start = static_cast<long>(S.setup.StartDateVal);
  if (d < start || d > DateAt(S, rows)) return 0;
  const long dates = DateCount(S);
  double p = 0;
  long found = 0;
  long paid = 0;  // payments made by the change date
  for (long n = 1; n <= rows && found == 0; ++n) {
    const long here = DateAt(S, n);
    paid = n;
    if (n < dates && here < d && d < DateAt(S, n + 1)) {
      p = sc.Balance[Ix(n)] * (1 + DayFactor(S, RateOfPeriodEndingAt(S, n + 1), static_cast<double>(d - here), 365));
    } else if (d == here) {
      p = sc.Balance[Ix(n)];
    } else if (start < d && d < DateAt(S, 1)) {
      p = sc.PresentValue * (1 + DayFactor(S, S.calc.IntRate, static_cast<double>(d - start), 365));
      paid = 0;  // before the first payment: every payment is still to come
    } else if (d == start) {
      p = sc.PresentValue;
      paid = 0;
    } else {
      continue;
    }
    found = n;
  }
  if (found == 0) return 0;
  const double periods = static_cast<double>(std::max(0L, end - paid));
  return WholeCents(LoanPayment(p, PeriodFactor(S, rate), periods, sc.Balance[Ix(end)]));
}

void MarkRateVariable(KvState& S, double rate) {
  if (rate != S.calc.IntRate) {
    S.sched.IntChanged = true;
    S.sched.AnnualRateStr = "Variable";
  }
}

// ---------------------------------------------------------------- footnotes

std::string FootnoteLine(const KvState& S, long number, const std::string& dateText, const std::string& text) {
  return PictureText(S, static_cast<double>(number), "####") + ".  " + dateText + "    " + text;
}

Texts FootnoteLines(const KvState& S) {
  const Texts& n = S.sched.Notes;
  Texts lines(n.begin() + (n.empty() ? 0 : 1), n.end());
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  return lines;
}

void UpdateFootnotes(ScheduleSession& s, const std::string& text, const std::string& dateText) {
  auto& notes = s.S.sched.Notes;
  if (notes.empty()) notes.push_back("");
  const long lines = static_cast<long>(notes.size()) - 1;
  long number;
  if (lines == 0 || (lines == 1 && notes[1].empty()))
    number = 1;
  else if (lines == 1)
    number = 2;
  else
    number = lines + 1;
  notes.push_back(FootnoteLine(s.S, number, dateText, text));
  if (notes.size() == 3 && notes[1].empty()) notes.erase(notes.begin() + 1);
  s.S.sched.ShowFootnotes = true;
  s.S.sched.SaveWngMode = true;
  if (s.hooks.footnoteList) s.hooks.footnoteList();
  if (s.hooks.showFootnotePane) s.hooks.showFootnotePane();
}

bool DeleteFootnote(KvState& S, long index) {
  auto& notes = S.sched.Notes;
  if (index < 1 || index >= static_cast<long>(notes.size())) return false;
  notes.erase(notes.begin() + index);
  for (std::size_t i = 1; i < notes.size(); ++i) {
    std::string& line = notes[i];
    if (line.size() >= 7 && line.compare(4, 3, ".  ") == 0)
      line = PictureText(S, static_cast<double>(i), "####") + line.substr(4);
  }
  if (notes.size() == 1) notes.push_back("");
  S.sched.FootnoteSelected = 0;
  S.sched.SaveWngMode = true;
  return true;
}

// ---------------------------------------------------------------- rows

void AddRow(KvState& S, long insRow, const std::string& insDate, double insPmt, double insInt) {
  auto& sc = S.sched;
  const long at = std::max(1L, insRow);
  const double movedNumber = at < static_cast<long>(sc.Pmt_Num.size()) ? sc.Pmt_Num[Ix(at)] : sc.LastN + 1;
  // insDate may be one of the Date texts, which the insertion moves.
  const std::string dateText = insDate;
  const double day = static_cast<double>(ReadDateEntry(S, dateText));
  // Every array gets an empty element at `at`; then the new row's own values.
  sc.Rows().ForEachArray(
      [at](const char*, auto& a) { InsertAt(a, at, typename std::decay_t<decltype(a)>::value_type{}); });
  if (static_cast<long>(sc.DateTextDay.size()) > at) InsertAt(sc.DateTextDay, at, -1.0);
  const std::size_t r = Ix(std::min(at, static_cast<long>(sc.Payment.size()) - 1));
  sc.DateVal[Ix(std::min(at, static_cast<long>(sc.DateVal.size()) - 1))] = day;
  sc.Date[r] = dateText;
  sc.Payment[r] = insPmt;
  sc.Pct_Int[r] = insInt;
  sc.EqIntF[r] = PeriodFactor(S, insInt);
  sc.Pmt_Num[r] = movedNumber;
  sc.LastN += 1;
}

void DeleteRows(KvState& S, long first, long last) {
  auto& sc = S.sched;
  const long count = last - first + 1;
  if (first < 1 || count < 1) return;
  sc.Rows().ForEachArray([&](const char*, auto& a) { CutRows(a, first, count); });
  CutRows(sc.DateTextDay, first, count);
  sc.LastN -= static_cast<double>(count);
  sc.LLR = std::min(sc.LLR, sc.LastN);
}

Outcome<> DeleteSelectedRows(ScheduleSession& s, long first, long last) {
  KvState& S = s.S;
  const auto& sc = S.sched;
  const long rows = RowCount(S);
  Outcome<> out;
  if (!HasRows(S)) {
    out.kind = OutcomeKind::Refused;
    return out;
  }
  first = std::clamp(first, 1L, rows);
  last = std::clamp(last, first, rows);
  if (first == 1 && last == rows) {
    out.Refuse(OutcomeKind::Refused,
               {"You cannot delete all rows. Please leave at least one row not selected.", "Reminder", kIconStop});
    return out;
  }
  // Both rules are checked: one press may break both.
  for (long n = first; n <= last; ++n) {
    if (sc.Payment[Ix(n)] >= 0.05) {
      out.Refuse(OutcomeKind::Refused, {"You can only delete rows if the payment in all your selected rows is zero.",
                                        "For protection of valuable data", kIconStop});
      break;
    }
  }
  const long e = last < rows ? last + 1 : last;
  for (long n = first; n < e; ++n) {
    if (sc.Pct_Int[Ix(n)] != sc.Pct_Int[Ix(n + 1)]) {
      const std::string row = WholeText(static_cast<double>(n));
      out.Refuse(OutcomeKind::Refused,
                 {"You cannot delete row " + row + ", because the total interest for the remaining balance on " +
                      sc.Date[Ix(n + 1)] + " and subsequent payment dates is based on two different interest rates, " +
                      FixedText(sc.Pct_Int[Ix(n)], 3) + " and " + FixedText(sc.Pct_Int[Ix(n + 1)], 3) +
                      " %. It is also important not to delete row " + row + " to show the remaining balance for " +
                      sc.Date[Ix(n)] + " , the day prior to a change in interest rate.",
                  "For protection of valuable data", kIconStop});
      break;
    }
  }
  if (!out.accepted()) return out;
  HoldEditStart(S);
  DeleteRows(S, first, last);
  s.S.sched.FillMode = PendingCalc::RowsChanged;
  return Update(s);
}

EditOutcome DeleteRowsFromTexts(ScheduleSession& s, const std::string& fromRow, const std::string& toRow) {
  EditOutcome out;
  const EntryValue from = ReadNumEntry(s.S, fromRow);
  if (!from.valid()) out.Refuse(OutcomeKind::BadInput, from.invalid, EditField::DateOrRow);
  const EntryValue to = ReadNumEntry(s.S, toRow);
  if (!to.valid()) out.Refuse(OutcomeKind::BadInput, to.invalid, EditField::DateOrRow);
  if (!out.accepted()) return out;
  const long rows = RowCount(s.S);
  const long first = std::clamp(static_cast<long>(Whole(from.value)), 1L, rows);
  const long last = std::max(first, std::clamp(static_cast<long>(Whole(to.value)), 1L, rows));
  s.S.sched.FillMode = PendingCalc::RowsChanged;
  const Outcome<> deleted = DeleteSelectedRows(s, first, last);
  out.Append(deleted);
  if (!out.accepted()) out.focus = EditField::DateOrRow;
  return out;
}

std::string LockedRowsText(const KvState& S) {
  return "Rows 1 to " + WholeText(S.sched.LLR) + " are locked and cannot be edited.";
}

Outcome<> SheetCellChanged(ScheduleSession& s, long row, SheetColumn col) {
  KvState& S = s.S;
  auto& sc = S.sched;
  Outcome<> out;
  if (row < 1 || row > RowCount(S) || !HasRows(S)) {
    out.kind = OutcomeKind::Refused;
    return out;
  }
  const std::size_t r = Ix(row);
  const bool locked = static_cast<double>(row) <= sc.LLR;
  if (r < sc.DateTextDay.size()) sc.DateTextDay[r] = -1;  // the sheet may have written into Date(row)
  auto refuse = [&out](OutcomeKind kind, std::string text, const char* caption, MsgIcon icon = kIconNone) {
    out.Refuse(kind, {std::move(text), caption, icon});
  };
  auto lockedMessage = [&] { refuse(OutcomeKind::Refused, LockedRowsText(S), "Locked Row", kIconInformation); };
  // A value that is no number never enters the schedule, nor one beyond the
  // largest rate or amount.
  if (!std::isfinite(sc.Pct_Int[r])) sc.Pct_Int[r] = sc.Pct_IntNow[r];
  if (!std::isfinite(sc.Payment[r])) sc.Payment[r] = sc.PaymentNow[r];
  if (col == SheetColumn::Pct_Int && !RateWithinLimits(sc.Pct_Int[r])) {
    refuse(OutcomeKind::Refused, RateLimitText(), kLimitCaption);
    sc.Pct_Int[r] = sc.Pct_IntNow[r];
    if (s.hooks.redrawSheet) s.hooks.redrawSheet();
    return out;
  }
  if (col == SheetColumn::Payment && !AmountWithinLimits(sc.Payment[r])) {
    refuse(OutcomeKind::Refused, AmountLimitText(S), kLimitCaption);
    sc.Payment[r] = sc.PaymentNow[r];
    if (s.hooks.redrawSheet) s.hooks.redrawSheet();
    return out;
  }
  // What the edit starts from: the typed value is in the array already, the
  // value before it in the copies of the last calculation.
  HoldEditStart(S);
  if (r < sc.PaymentNow.size()) sc.BeforeEdit.Payment[r] = sc.PaymentNow[r];
  if (r < sc.Pct_IntNow.size()) sc.BeforeEdit.Pct_Int[r] = sc.Pct_IntNow[r];
  switch (col) {
    case SheetColumn::Pct_Int:
      if (locked) {
        lockedMessage();
        sc.Pct_Int[r] = sc.Pct_IntNow[r];
      } else {
        sc.IntChanged = true;
      }
      break;
    case SheetColumn::Payment:
      if (locked) {
        lockedMessage();
        sc.Payment[r] = sc.PaymentNow[r];
      }
      break;
    case SheetColumn::Date:
      if (S.settings.ExactDayMode == DayCount::Days360) {
        refuse(OutcomeKind::Refused,
               "The '360 day method' for calculating mortgages is not suitable for payments to be made at "
               "irregular intervals. Only 'Exact day' factor methods will let you edit the date field. It "
               "is recommended to select an exact day factor method to deal with late and/or irregular "
               "payments.",
               "Use 'Exact Day' mode for editing dates", kIconInformation);
      } else if (locked) {
        lockedMessage();
      } else {
        const long d = ReadDateEntry(S, sc.Date[r]);
        // The row must stay between its neighbours: a date out of order would
        // run a negative number of days and credit negative interest.
        const long earliest = row == 1 ? static_cast<long>(S.setup.StartDateVal) : DateAt(S, row - 1);
        const bool hasNext = row < RowCount(S);
        const long latest = hasNext ? DateAt(S, row + 1) : 0;
        // A text that is no date keeps the row's date rather than dating it day 0.
        if (d < 3) {
          refuse(OutcomeKind::BadInput, kNotADate, "Error");
        } else if (d < earliest || (hasNext && d > latest)) {
          std::string text = "Invalid date entry. The date of row " + WholeText(static_cast<double>(row)) +
                             " must fall on or after " + DateText(S, earliest);
          if (hasNext) text += " and on or before " + DateText(S, latest);
          refuse(OutcomeKind::Refused, text + ", please correct", "Error");
        } else {
          sc.DateVal[r] = static_cast<double>(d);
        }
      }
      break;
    default: break;
  }
  // A refused value was put back; the rows are recalculated all the same.
  sc.FillMode = PendingCalc::RowsChanged;
  out.Append(Update(s));
  if (s.hooks.statusBar) s.hooks.statusBar();
  return out;
}

// ---------------------------------------------------------------- undo

void MakeUndoAllData(ScheduleSession& s) {
  auto& sc = s.S.sched;
  sc.UndoAll = sc.Rows();
  sc.UndoAllAnnualRateStr = sc.AnnualRateStr;
  sc.UndoAllIntChanged = sc.IntChanged;
  sc.UndoAllInterestLineStr = sc.InterestLineStr;
  sc.UndoCapability = UndoState::NothingToUndo;
  if (s.hooks.undoItems) s.hooks.undoItems(false);
}

void UndoAllEdits(ScheduleSession& s) {
  auto& sc = s.S.sched;
  sc.Rows() = sc.UndoAll;
  sc.BeforeEdit = EditStart{};
  sc.DateTextDay.clear();
  sc.AnnualRateStr = sc.UndoAllAnnualRateStr;
  // The header says "Variable" only while the restored rows have more than one rate.
  sc.IntChanged = sc.UndoAllIntChanged;
  sc.InterestLineStr = sc.UndoAllInterestLineStr;
  sc.LastN = static_cast<double>(sc.Payment.size() - 1);
  // The restored rows are the reference for refused cell edits from now on.
  sc.PaymentNow = sc.Payment;
  sc.Pct_IntNow = sc.Pct_Int;
  sc.UndoCapability = UndoState::NothingToUndo;
  if (s.hooks.rebindSheet) s.hooks.rebindSheet();
  if (s.hooks.headerTexts) s.hooks.headerTexts();
  if (s.hooks.undoItems) s.hooks.undoItems(false);
}

}  // namespace kv
