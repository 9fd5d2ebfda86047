// kvplus-cli: the mortgage calculator and the schedule engine without windows.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "calc/AmortSetup.h"
#include "calc/Calculator.h"
#include "calc/DateText.h"
#include "calc/Disclosure.h"
#include "calc/EntryBoxes.h"
#include "calc/LoanFormulas.h"
#include "calc/PaymentDates.h"
#include "cli/CliCompare.h"
#include "cli/CliDisclosure.h"
#include "cli/CliExport.h"
#include "cli/CliOptions.h"
#include "cli/ConsolePlatform.h"
#include "core/CodeTables.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "core/Rounding.h"
#include "core/TextUtil.h"
#include "platform/Dates.h"
#include "platform/RegionalPresets.h"
#include "reports/Summary.h"
#include "reports/YearEnd.h"
#include "schedule/DataFile.h"
#include "schedule/Edits.h"
#include "schedule/Locking.h"
#include "schedule/TxtTable.h"
#include "shell/Config.h"
#include "shell/Startup.h"

namespace kv::cli {
namespace {

enum ExitCode { kOk = 0, kBadInput = 1, kRefused = 2, kFileError = 3 };

// A problem that ends the run with a message and an exit status.
struct Stop {
  int code;
  std::string message;
};

[[noreturn]] void Fail(int code, const std::string& message) { throw Stop{code, message}; }

// The exit status of what the logic answered.
int StatusOf(OutcomeKind kind) {
  switch (kind) {
    case OutcomeKind::Accepted: return kOk;
    case OutcomeKind::BadInput: return kBadInput;
    case OutcomeKind::Refused:
    case OutcomeKind::Cancelled: return kRefused;
    case OutcomeKind::FileError: return kFileError;
  }
  return kRefused;
}

std::string Lower(std::string t) {
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

PayFreq FrequencyCode(const std::string& text) {
  static const std::map<std::string, PayFreq> names = {
      {"daily", PayFreq::Daily},
      {"weekly", PayFreq::Weekly},
      {"bi-weekly", PayFreq::BiWeekly},
      {"biweekly", PayFreq::BiWeekly},
      {"semi-monthly", PayFreq::SemiMonthly},
      {"semimonthly", PayFreq::SemiMonthly},
      {"monthly", PayFreq::Monthly},
      {"bi-monthly", PayFreq::BiMonthly},
      {"bimonthly", PayFreq::BiMonthly},
      {"quarterly", PayFreq::Quarterly},
      {"semi-annual", PayFreq::SemiAnnual},
      {"semiannual", PayFreq::SemiAnnual},
      {"annual", PayFreq::Annual},
  };
  const std::string t = Lower(text);
  if (auto it = names.find(t); it != names.end()) return it->second;
  // The stored codes are accepted as well.
  if (t.size() == 1 && FindFrequency(t[0] - '0')) return FindFrequency(t[0] - '0')->code;
  Fail(kBadInput, "unknown payment frequency: " + text);
}

double CompoundingK(const std::string& text) {
  static const std::map<std::string, double> names = {
      {"payment", compounding::kAtPayment},     {"semi-annual", compounding::kSemiAnnual},
      {"semiannual", compounding::kSemiAnnual}, {"canadian", compounding::kSemiAnnual},
      {"daily", compounding::kDaily},           {"weekly", compounding::kWeekly},
      {"monthly", compounding::kMonthly},       {"quarterly", compounding::kQuarterly},
      {"annual", compounding::kAnnual},
  };
  const std::string t = Lower(text);
  if (auto it = names.find(t); it != names.end()) return it->second;
  Fail(kBadInput, "unknown compounding: " + text);
}

CalcMode ModeCode(const std::string& text) {
  static const std::map<std::string, CalcMode> names = {{"payment", CalcMode::Payment},
                                                        {"period", CalcMode::Period},
                                                        {"balance", CalcMode::Balance},
                                                        {"amount", CalcMode::Amount},
                                                        {"rate", CalcMode::Rate}};
  const std::string t = Lower(text);
  if (auto it = names.find(t); it != names.end()) return it->second;
  if (t.size() == 1 && FindMode(t[0] - '0')) return FindMode(t[0] - '0')->mode;
  Fail(kBadInput, "unknown mode: " + text);
}

// The command-line names of the codes, as the options take them.
const char* MethodName(DayCount method) {
  switch (method) {
    case DayCount::Exact365: return "exact1";
    case DayCount::ExactActual: return "exact2";
    default: return "360";
  }
}

const char* CompoundingName(double k) {
  static const std::pair<double, const char*> names[] = {
      {compounding::kAtPayment, "payment"}, {compounding::kSemiAnnual, "semi-annual"},
      {compounding::kDaily, "daily"},       {compounding::kWeekly, "weekly"},
      {compounding::kMonthly, "monthly"},   {compounding::kQuarterly, "quarterly"},
      {compounding::kAnnual, "annual"}};
  for (const auto& [value, name] : names)
    if (value == k) return name;
  return "";
}

class Runner {
 public:
  explicit Runner(const Options& o) : o_(o), session_{S_, P_, {}} {}

  int Run() {
    SetUpRegional();
    if (o_.command == "calc") {
      ReadLoan();
      Compute();
      TakeFees(S_.calc.PVal, S_.calc.Fees);
      PrintCalc();
      return kOk;
    }
    if (!o_.open.empty()) {
      Expect(OpenDataFile(session_, o_.open), "cannot open " + o_.open);
      TakeFees(S_.sched.PresentValue, S_.sched.Fees);
    } else {
      ReadLoan();
      Compute();
      TakeFees(S_.calc.PVal, S_.calc.Fees);
      NewSchedule();
    }
    LoadPasswordIfLocking();
    LoadPrintSetUpIfPrinting();
    for (const EditStep& e : o_.edits) Apply(e);
    // The report's own choices are checked before anything is written.
    if (o_.yearEnd) CalculateYearEnd();
    if (o_.summary) ChooseSummaryRows();
    if (!o_.save.empty()) {
      S_.sched.FileName1 = o_.save;
      Expect(SaveProc(session_), "cannot save " + o_.save);
    }
    for (const std::string& file : o_.exports) {
      std::string error;
      const bool written =
          o_.yearEnd ? ExportYearEndFile(S_, P_, file, error) : ExportScheduleFile(S_, P_, file, error);
      if (!written) Fail(kFileError, "cannot export " + file + ": " + error);
    }
    if (o_.yearEnd)
      PrintYearEnd();
    else if (o_.summary)
      PrintSummary();
    else
      PrintSchedule();
    return kOk;
  }

 private:
  // ------------------------------------------------------------ input
  // Locking and unlocking ask for the same password as the program: its
  // record lives in the settings file, not in the data file.
  void LoadPasswordIfLocking() {
    bool locking = false;
    for (const EditStep& e : o_.edits) locking = locking || e.kind == "lock" || e.kind == "unlock";
    if (!locking) return;
    const std::string path = ConfigFolderFromEnvironment(o_.configDir) + "kv.cfg";
    std::string error;
    if (!LoadPasswordRecord(S_, path, &error))
      Fail(kFileError, "cannot read the password record in " + path + ": " + error);
    if (!PasswordRecordSound(S_))
      Fail(kFileError, "the password record in " + path + " is damaged: it was not written by this program");
  }

  // A printout looks as the window prints it: with the print options and
  // header set-up of the settings file and the customer's own pictures.
  void LoadPrintSetUpIfPrinting() {
    if (std::none_of(o_.exports.begin(), o_.exports.end(), IsPrintout)) return;
    const std::string path = ConfigFolderFromEnvironment(o_.configDir) + "kv.cfg";
    std::string error;
    if (!LoadPrintSettings(S_, path, &error))
      Fail(kFileError, "cannot read the print settings in " + path + ": " + error);
    KVPSetup(S_, P_);
  }

  void SetUpRegional() {
    const std::string name = o_.locale.empty() ? LocaleNameFromEnvironment() : o_.locale;
    if (!RegionalPreset(name, P_.regional)) Fail(kBadInput, "unknown locale: " + name);
    InitializeVariables(S_);
    InternationalVariables(S_, P_);
  }

  // Prints what the logic has to tell, as the windows show it; a refusal
  // ends the run with the status of its kind and `why`, when given.
  template <typename Field>
  void Expect(const Outcome<Field>& outcome, const std::string& why = "") {
    for (const Message& m : outcome.messages) P_.MessageBox(m.text, m.caption, m.buttons, m.icon, 0);
    if (!outcome.accepted()) Fail(StatusOf(outcome.kind), why);
  }

  // An entry as the program reads it: an invalid one prints the reader's
  // message and ends the run.
  double Entry(const EntryValue& entry, const std::string& why) {
    if (!entry.valid()) Expect(Outcome<>{OutcomeKind::BadInput, {entry.invalid}, {}}, why);
    return entry.value;
  }
  double Money(const std::string& what, const std::string& text) {
    return Entry(MoneyEntry(TrimBlanks(text), S_.intl.IntDecSep, S_.intl.Int1000Sep, S_.intl.IntCurSym),
                 what + " is not a valid amount: " + text);
  }
  double Percent(const std::string& what, const std::string& text) {
    return Entry(PctEntry(text, S_.intl.IntDecSep, S_.intl.Int1000Sep), what + " is not a valid rate: " + text);
  }
  double Number(const std::string& what, const std::string& text) {
    return Entry(NumEntry(text, S_.intl.IntDecSep, S_.intl.Int1000Sep), what + " is not a valid number: " + text);
  }
  // A date in the locale's order or as yyyy-mm-dd; 0 when it is none.
  long DateOf(const std::string& text) const {
    static const std::regex iso(R"((\d{4})-(\d{1,2})-(\d{1,2}))");
    std::smatch m;
    if (std::regex_match(text, m, iso)) return ParseDateMDY(m[2].str() + "/" + m[3].str() + "/" + m[1].str());
    const long d = ParseDateMDY(DateStringInUSFmt(text, S_.intl.FirstDateField));
    return d >= 3 ? d : 0;
  }
  long RequiredDate(const std::string& what, const std::string& text) const {
    const long d = DateOf(text);
    if (d == 0) Fail(kBadInput, what + " is not a valid date: " + text);
    return d;
  }
  // Dates for the edit procedures: ISO dates become regional text; anything
  // else goes as typed, for the procedure to judge. A date of a year after
  // 9999 is bad input here already.
  std::string EditDate(const std::string& text) const {
    const long d = DateOf(text);
    if (d) return FormatDatePicture(d, S_.intl.IntDateFmt);
    static const std::regex longIso(R"((\d{5,})-(\d{1,2})-(\d{1,2}))");
    std::smatch m;
    const std::string mdy = std::regex_match(text, m, longIso) ? m[2].str() + "/" + m[3].str() + "/" + m[1].str()
                                                               : DateStringInUSFmt(text, S_.intl.FirstDateField);
    if (IsDateAfterYear9999(mdy))
      Fail(kBadInput, "the date " + text + " lies after " + FormatDatePicture(LatestDay(), S_.intl.IntDateFmt) +
                          ": dates have four-digit years");
    return text;
  }
  std::string Money20(double v) const { return FormatPicture(S_, v, "$Intl(20)"); }

  void ReadLoan() {
    auto& st = S_.settings;
    freq_ = FrequencyCode(o_.freq);
    mode_ = ModeCode(o_.mode);
    st.FreqOfPmt = freq_;
    st.FreqStr = FindFrequency(freq_).name;
    st.K = CompoundingK(o_.compounding);
    st.Mode = mode_;
    InitCalcForm(S_, form_);
    S_.calc.TOMStr = st.K == compounding::kSemiAnnual ? "semi annual compounding" : CompoundingWords(st.K, st.FreqStr);
    // Every entry is checked here first, so that a bad one ends the run with a
    // clear message instead of a calculation with the invalid-entry value.
    auto need = [&](const std::string& v, const char* name) -> const std::string& {
      if (v.empty()) Fail(kBadInput, std::string("--") + name + " is needed for this calculation");
      return v;
    };
    auto money = [&](const std::string& v, const char* name) {
      Money(std::string("the ") + name, need(v, name));
      return v;
    };
    auto rate = [&] {
      Percent("the rate", need(o_.rate, "rate"));
      return o_.rate;
    };
    auto& box = form_.text;
    box[kCalcAmountBox] = mode_ == CalcMode::Amount ? money(o_.payment, "payment") : money(o_.amount, "amount");
    box[kCalcRateBox] = mode_ == CalcMode::Rate ? money(o_.payment, "payment") : rate();
    box[kCalcBalanceBox] = mode_ == CalcMode::Period || mode_ == CalcMode::Balance ? money(o_.payment, "payment")
                                                                                   : money(o_.balance, "balance");
    if (mode_ == CalcMode::Period) {
      box[kCalcYearsBox] = money(o_.balance, "balance");
    } else {
      const double y = Number("the years", need(o_.years, "years"));
      const double r = Number("the periods", o_.periods);
      if (y + r <= 0) Fail(kBadInput, "the amortization period must be longer than 0");
      box[kCalcYearsBox] = o_.years;
      box[kCalcPeriodsBox] = o_.periods;
    }
  }

  // The calculator's Calculate button.
  void Compute() {
    const CalcReport report = CalculateMissingVariable(S_, form_);
    const std::string noResult = report.messages.empty() ? "no result for these values" : "";
    Expect(report, noResult);
    const std::string result = TrimBlanks(form_.Text(kCalcResultLine));
    tooHigh_ = S_.calc.IntRateStr == "> 1000";
    if (result.empty() || (!tooHigh_ && !form_.buttonsEnabled) ||
        (mode_ != CalcMode::Balance && form_.focus != kCalcNoControl))
      Fail(kBadInput, noResult);
    if (mode_ != CalcMode::Period && S_.calc.NP < 1)
      Fail(kBadInput, "the amortization period is shorter than one payment");
  }

  // --fees, checked against the loan's amount before anything is written.
  void TakeFees(double amount, double& fees) {
    if (o_.fees.empty()) return;
    std::string error;
    if (!ReadFees(P_, S_, o_.fees, amount, fees, error)) Fail(kBadInput, error);
  }
  // The cost of credit is shown with fees given, or kept in the data file.
  bool ShowsDisclosure() const { return !o_.fees.empty() || S_.sched.Fees != 0; }
  static void PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::cout << line << "\n";
  }

  // ------------------------------------------------------------ set-up
  // The set-up dialog, filled in from the command line.
  void NewSchedule() {
    if (!form_.buttonsEnabled) Fail(kBadInput, "a schedule needs a mortgage with a valid rate");
    const std::string m = Lower(o_.method);
    DayCount method;
    if (m == "360" || m == "0")
      method = DayCount::Days360;
    else if (m == "exact1" || m == "1")
      method = DayCount::Exact365;
    else if (m == "exact2" || m == "2")
      method = DayCount::ExactActual;
    else
      Fail(kBadInput, "unknown method: " + o_.method);
    const bool exact = method != DayCount::Days360;
    if (o_.monthEnd != "last" && o_.monthEnd != "same") Fail(kBadInput, "--month-end must be last or same");
    if (o_.start.empty()) Fail(kBadInput, "--start is needed for a schedule");
    if (!exact && !o_.first.empty())
      Fail(kBadInput, "the 360 day method pays one period after the start; leave out --first");
    if (!exact && !o_.until.empty()) Fail(kBadInput, "the 360 day method has no end date; use --term");
    if (exact && !o_.funds.empty()) Fail(kBadInput, "--funds belongs to the 360 day method");
    if (exact && o_.first.empty()) Fail(kBadInput, "--first is needed with an exact-day method");
    if (!o_.term.empty() && !o_.until.empty()) Fail(kBadInput, "give --term or --until, not both");

    SetupForm F;
    OpenSetup(S_, F);
    MethodChosen(S_, F, method);
    S_.settings.DateValCorrFactor = 0;
    F.text[kStartDateBox] = EditDate(o_.start);
    StartDateChanged(S_, F);
    if (exact) F.text[kFirstPmtDateBox] = EditDate(o_.first);
    if (!o_.funds.empty()) {
      LeadInToggled(S_, F, true);
      F.text[kFundsDateBox] = EditDate(o_.funds);
    }
    F.endOption = !o_.until.empty() ? kUntilDateOption : !o_.term.empty() ? kTermOption : kUntilEndOption;
    F.text[kTermBox] = o_.term;
    F.text[kUntilDateBox] = EditDate(o_.until);
    const MonthEndQuestion ask = [this] { return o_.monthEnd == "last" ? MonthEnd::LastDay : MonthEnd::SameDay; };
    Expect(SetupOk(S_, F, ask));
    if (F.focus != kSetupNoControl) Fail(kBadInput, "the term is not a valid number: " + o_.term);
    if (S_.calc.NumYears <= 0) Fail(kBadInput, "the schedule would have no payments");
    Expect(AmortSchedSetUp(session_));
  }

  // ------------------------------------------------------------ edits
  long RowArg(const std::string& text) {
    const double r = Number("the row", text);
    if (r < 1 || r > S_.sched.LastN || r != std::floor(r))
      Fail(kBadInput, "there is no row " + text + ": the schedule has rows 1 to " +
                          std::to_string(static_cast<long>(S_.sched.LastN)));
    return static_cast<long>(r);
  }

  void UpdateWhen(std::initializer_list<PendingCalc> modes) {
    for (PendingCalc m : modes)
      if (S_.sched.FillMode == m) {
        Expect(Update(session_));
        return;
      }
  }

  void Apply(const EditStep& e) {
    auto& sc = S_.sched;
    const auto& a = e.args;
    if (e.kind == "lumpsum" || e.kind == "lumpsum-existing") {
      Expect(LumpsumPaymentProc(session_, 0, {a[1], EditDate(a[0]), e.kind == "lumpsum-existing", e.footnote}));
      UpdateWhen({PendingCalc::OnePayment, PendingCalc::RowsChanged});
    } else if (e.kind == "add-row") {
      Expect(LumpsumPaymentProc(session_, 1, {"", EditDate(a[0]), false, e.footnote}));
      UpdateWhen({PendingCalc::RowsChanged});
    } else if (e.kind == "series") {
      Expect(SeriesOfPaymentsProc(session_, {a[1], a[0], e.footnote}));
      UpdateWhen({PendingCalc::PaymentSeries});
    } else if (e.kind == "rate-change" || e.kind == "rate-change-payments") {
      Expect(NewPctIntProc(session_, {a[1], EditDate(a[0]), e.kind == "rate-change-payments", e.footnote}));
      UpdateWhen({PendingCalc::Rate, PendingCalc::RateAndPayment});
    } else if (e.kind == "delete") {
      // Unlike a selection in the sheet, rows given by number are not cut to
      // fit: a range that names other rows than meant deletes nothing.
      const long from = RowArg(a[0]), to = RowArg(a[1]);
      if (from > to) Fail(kBadInput, "--delete: FROM (" + a[0] + ") comes after TO (" + a[1] + ")");
      Expect(DeleteSelectedRows(session_, from, to));
    } else if (e.kind == "footnote") {
      FootnoteProc(session_, EditDate(a[0]), a[1]);
    } else if (e.kind == "set-payment") {
      const long r = RowArg(a[0]);
      // A payment as typed into the sheet: a leading "-" makes a charge.
      double amount = 0;
      const Outcome<> read = ReadAmountEntry(S_, a[1], amount);
      Expect(read, read.kind == OutcomeKind::BadInput ? "the payment is not a valid amount: " + a[1] : "");
      sc.Payment[static_cast<std::size_t>(r)] = amount;
      Expect(SheetCellChanged(session_, r, SheetColumn::Payment));
    } else if (e.kind == "set-rate") {
      const long r = RowArg(a[0]);
      sc.Pct_Int[static_cast<std::size_t>(r)] = Percent("the rate", a[1]);
      Expect(SheetCellChanged(session_, r, SheetColumn::Pct_Int));
    } else if (e.kind == "set-date") {
      const long r = RowArg(a[0]);
      sc.Date[static_cast<std::size_t>(r)] = EditDate(a[1]);
      Expect(SheetCellChanged(session_, r, SheetColumn::Date));
    } else if (e.kind == "lock" || e.kind == "unlock") {
      Expect(LockRowsProc(session_, e.kind == "unlock", e.kind == "lock" ? a[0] : "", o_.password));
    } else if (e.kind == "undo") {
      UndoAllEdits(session_);
    } else if (e.kind == "undo-reset") {
      MakeUndoAllData(session_);
    }
    if (!e.footnote.empty() && (e.kind == "delete" || e.kind == "lock" || e.kind == "unlock" ||
                                e.kind.rfind("set-", 0) == 0 || e.kind.rfind("undo", 0) == 0))
      Fail(kBadInput, "--note does not apply to --" + e.kind);
  }

  // ------------------------------------------------------------ output
  std::string Num(double v, const char* picture) const { return FormatPictureTrimmed(S_.intl, v, picture); }
  static std::string Iso(long d) {
    int y, m, dd;
    SplitDate(d, y, m, dd);
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", y, m, dd);
    return b;
  }

  void PrintCalc() const {
    const auto& c = S_.calc;
    if (o_.format == "json") {
      nlohmann::json j = {{"mode", ToCode(mode_)}, {"FreqOfPmt", ToCode(freq_)},
                          {"K", S_.settings.K},    {"PVal", c.PVal},
                          {"IntRate", c.IntRate},  {"Pmt", c.Pmt},
                          {"FVal", c.FVal},        {"NP", c.NP},
                          {"EIF", c.EIF}};
      if (mode_ == CalcMode::Period) j["period"] = DurFmt2Str(freq_, c.NP);
      if (mode_ == CalcMode::Rate && tooHigh_) j["IntRateAbove1000"] = true;
      if (!o_.fees.empty()) j["Disclosure"] = DisclosureJson(CalculatorDisclosure(S_), c.Fees);
      PrintJson(j);
      return;
    }
    const std::string freq = S_.settings.FreqStr;
    std::string label, value;
    switch (mode_) {
      case CalcMode::Payment:
        label = "The " + freq + " payment is:";
        value = TrimBlanks(Money20(c.Pmt));
        break;
      case CalcMode::Period:
        label = "The amortization period is:";
        value = DurFmt2Str(freq_, c.NP);
        break;
      case CalcMode::Balance:
        label = "The remaining balance is:";
        value = TrimBlanks(Money20(c.FVal));
        break;
      case CalcMode::Amount:
        label = "The Mortgage Amount is:";
        value = TrimBlanks(Money20(c.PVal));
        break;
      case CalcMode::Rate:
        label = "The Interest Rate is:";
        value = tooHigh_ ? "> 1000 %" : TrimBlanks(FormatPicture(S_, c.IntRate, "#Intl(###.###)")) + " %";
    }
    if (o_.format == "csv")
      std::cout << "quantity" << Sep() << "value\n" << label << Sep() << value << "\n";
    else
      std::cout << label << " " << value << "\n";
    if (o_.format == "text" && !o_.fees.empty()) PrintLines(DisclosureLines(S_, CalculatorDisclosure(S_)));
  }

  // Texts from the command line or a file may hold bytes that are not UTF-8
  // (a footnote typed in a Latin-1 terminal); JSON shows them as U+FFFD.
  static void PrintJson(const nlohmann::json& j) {
    std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }

  std::string Sep() const { return S_.intl.IntDecSep == "," ? ";" : ","; }

  void PrintSchedule() {
    const auto& sc = S_.sched;
    const std::size_t rows = static_cast<std::size_t>(sc.LastN);
    if (o_.format == "text") {
      Outcome<> said;
      const std::vector<std::string> lines = TxtTable(S_, &said);
      Expect(said);
      for (const std::string& line : lines) std::cout << line << "\n";
      for (const std::string& note : FootnoteLines(S_)) std::cout << note << "\n";
      if (ShowsDisclosure()) PrintLines(DisclosureLines(S_, ScheduleDisclosure(S_)));
      return;
    }
    if (o_.format == "csv") {
      // One write of the whole table: a stream operation per cell costs more
      // than building the schedule.
      const std::string s = Sep();
      std::string out = "Pmt_Num" + s + "Date" + s + "Days" + s + "Pct_Int" + s + "Payment" + s + "Interest" + s +
                        "Principal" + s + "Balance" + s + "Cum_Int" + s + "EqIntF\n";
      out.reserve(out.size() + rows * 120);
      // Each picture is read once; every cell is appended in place.
      const RegionalState& intl = S_.intl;
      const NumberPicture whole(intl, "####"), rate(intl, "#Intl(####.###)"), amount(intl, "#Intl(###########.##)"),
          balance(intl, "#Intl(#############.##)"), factor(intl, "#Intl(#.############)");
      const auto cell = [&](const NumberPicture& picture, double value) {
        picture.AppendTrimmed(out, value);
        out += s;
      };
      for (std::size_t i = 1; i <= rows; ++i) {
        cell(whole, sc.Pmt_Num[i]);
        out += sc.Date[i];
        out += s;
        cell(whole, sc.Days[i]);
        cell(rate, sc.Pct_Int[i]);
        cell(amount, sc.Payment[i]);
        cell(amount, sc.Interest[i]);
        cell(amount, sc.Principal[i]);
        cell(balance, sc.Balance[i]);
        cell(balance, sc.Cum_Int[i]);
        factor.AppendTrimmed(out, sc.EqIntF[i]);
        out += '\n';
      }
      std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
      return;
    }
    nlohmann::json rowsJson = nlohmann::json::array();
    for (std::size_t i = 1; i <= rows; ++i)
      rowsJson.push_back({{"Pmt_Num", sc.Pmt_Num[i]},
                          {"Date", sc.Date[i]},
                          {"DateISO", Iso(static_cast<long>(sc.DateVal[i]))},
                          {"Days", sc.Days[i]},
                          {"Pct_Int", sc.Pct_Int[i]},
                          {"EqIntF", sc.EqIntF[i]},
                          {"Payment", sc.Payment[i]},
                          {"Interest", sc.Interest[i]},
                          {"Principal", sc.Principal[i]},
                          {"Balance", sc.Balance[i]},
                          {"Cum_Int", sc.Cum_Int[i]}});
    // What a reader needs to check the schedule without adding up every row.
    double payments = 0, interest = 0, principal = 0;
    for (std::size_t i = 1; i <= rows; ++i) {
      payments += sc.Payment[i];
      interest += sc.Interest[i];
      principal += sc.Principal[i];
    }
    const auto& st = S_.settings;
    const std::string term = TrimBlanks(sc.TermYearsStr);
    const FrequencyInfo* freq = FindFrequency(ToCode(st.FreqOfPmt));
    nlohmann::json settings = {
        {"method", MethodName(st.ExactDayMode)},
        {"frequency", freq ? freq->name : ""},
        {"compounding", CompoundingName(st.K)},
        {"monthEnd", st.LDM == MonthEnd::LastDay ? "last" : "same"},
        {"term", term},
        {"termYears", LeadingValue(ReplaceAll(ReplaceAll(term, S_.intl.Int1000Sep, ""), S_.intl.IntDecSep, "."))},
        {"payments", sc.LastN}};
    if (rows >= 1) {
      settings["firstPayment"] = Iso(static_cast<long>(sc.DateVal[1]));
      settings["lastPayment"] = Iso(static_cast<long>(sc.DateVal[rows]));
    }
    nlohmann::json j = {{"Settings", settings},
                        {"Totals", {{"Payment", payments}, {"Interest", interest}, {"Principal", principal}}},
                        {"FinalBalance", rows >= 1 ? sc.Balance[rows] : 0.0},
                        {"FreqOfPmt", static_cast<double>(ToCode(S_.settings.FreqOfPmt))},
                        {"K", S_.settings.K},
                        {"ExactDayMode", static_cast<double>(ToCode(S_.settings.ExactDayMode))},
                        {"IntRate", S_.calc.IntRate},
                        {"Pmt", S_.calc.Pmt},
                        {"PresentValue", sc.PresentValue},
                        {"StartDate", Iso(static_cast<long>(S_.setup.StartDateVal))},
                        {"LastN", sc.LastN},
                        {"LLR", sc.LLR},
                        {"Notes", FootnoteLines(S_)},
                        {"rows", rowsJson}};
    if (ShowsDisclosure()) j["Disclosure"] = DisclosureJson(ScheduleDisclosure(S_), sc.Fees);
    PrintJson(j);
  }

  // ------------------------------------------------------------ reports
  // The Year End Report's figures for the chosen fiscal year end.
  void CalculateYearEnd() {
    auto& R = S_.reports;
    int month = 12;
    if (!o_.fiscalMonth.empty()) {
      const double m = Number("the fiscal month", o_.fiscalMonth);
      if (m < 1 || m > 12 || m != std::floor(m)) Fail(kBadInput, "--fiscal-month must be 1 to 12");
      month = static_cast<int>(m);
    }
    if (o_.toLastDay && S_.settings.ExactDayMode == DayCount::Days360)
      Fail(kBadInput, "--to-last-day needs a schedule of an exact-day method");
    S_.settings.YE = month;
    R.LastDayMode = o_.toLastDay;
    CalculateYearEndData(S_);
  }

  void PrintYearEnd() {
    const auto& R = S_.reports;
    const int month = S_.settings.YE;
    const std::size_t years = static_cast<std::size_t>(R.YrNum);
    if (o_.format == "json") {
      nlohmann::json rows = nlohmann::json::array();
      for (std::size_t m = 1; m <= years; ++m)
        rows.push_back({{"from", R.SOY_Date[m]},
                        {"until", R.EOY_Date[m]},
                        {"payments", R.Yearly_Pmt[m]},
                        {"principal", R.Yearly_PrPmt[m]},
                        {"interest", R.Yearly_IntPmt[m]},
                        {"balance", R.EOY_Bal[m]},
                        {"cum_interest", R.EOY_CumInt[m]}});
      nlohmann::json j = {{"YE", month}, {"LastDayMode", R.LastDayMode ? 1.0 : 0.0}, {"years", rows}};
      PrintJson(j);
      return;
    }
    auto cells = [&](std::size_t m) {
      std::vector<std::string> c = {R.SOY_Date[m], R.EOY_Date[m]};
      const double v[] = {R.Yearly_Pmt[m], R.Yearly_IntPmt[m], R.Yearly_PrPmt[m], R.EOY_Bal[m], R.EOY_CumInt[m]};
      // CSV without grouping, so that the separator cannot clash with it.
      for (int k = 0; k < 5; ++k)
        c.push_back(o_.format == "csv" ? Num(v[k], k < 3 ? "#Intl(###########.##)" : "#Intl(#############.##)")
                                       : Num(v[k], YearEndPicture(k + 2)));
      return c;
    };
    if (o_.format == "csv") {
      const std::string s = Sep();
      for (int k = 0; k < kYearEndColumns; ++k) std::cout << (k ? s : "") << YearEndHeading(k);
      std::cout << "\n";
      for (std::size_t m = 1; m <= years; ++m) {
        const auto c = cells(m);
        for (std::size_t k = 0; k < c.size(); ++k) std::cout << (k ? s : "") << c[k];
        std::cout << "\n";
      }
      return;
    }
    std::cout << "Year End Report\nfor " << S_.sched.LoanLineStr << "\n";
    std::vector<std::vector<std::string>> table = {{}};
    for (int k = 0; k < kYearEndColumns; ++k) table[0].push_back(YearEndHeading(k));
    for (std::size_t m = 1; m <= years; ++m) table.push_back(cells(m));
    PrintColumns(table);
  }

  // Left-aligned dates, right-aligned amounts, two blanks between columns.
  static void PrintColumns(const std::vector<std::vector<std::string>>& table) {
    std::vector<std::size_t> width(table[0].size(), 0);
    for (const auto& row : table)
      for (std::size_t k = 0; k < row.size(); ++k) width[k] = std::max(width[k], Utf8Length(row[k]));
    for (const auto& row : table) {
      std::string line;
      for (std::size_t k = 0; k < row.size(); ++k) {
        const std::string pad(width[k] - Utf8Length(row[k]), ' ');
        if (k) line += "  ";
        line += k < 2 ? row[k] + pad : pad + row[k];
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      std::cout << line << "\n";
    }
  }
  static std::size_t Utf8Length(const std::string& t) {
    std::size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
  }

  long SummaryRow(const std::string& what, const std::string& text) {
    const double r = Number(what, text);
    if (r < 1 || r != std::floor(r)) Fail(kBadInput, what + " must be a row number from 1: " + text);
    return static_cast<long>(std::min(r, 1e9));
  }

  // The rows of --summary: the whole term, or FROM to TO cut to the last row.
  void ChooseSummaryRows() {
    if (o_.summaryFrom.empty()) {
      Expect(SummaryOfTerm(S_));
      return;
    }
    const long from = SummaryRow("FROM", o_.summaryFrom);
    const long to = SummaryRow("TO", o_.summaryTo);
    if (to < from) Fail(kBadInput, "--summary: TO comes before FROM");
    const std::string rows = std::to_string(static_cast<long>(S_.sched.LastN));
    Expect(SummaryOfNumberedRows(S_, from, to),
           "--summary: there is no row " + o_.summaryFrom + ": the schedule has rows 1 to " + rows);
    const long last = static_cast<long>(S_.reports.NEnd);
    if (last < to)
      std::cerr << "kvplus-cli: the schedule ends at row " << rows << "; the summary covers rows " << from << " to "
                << last << "\n";
  }

  std::string RowsCovered() const {
    return "Rows " + std::to_string(static_cast<long>(S_.reports.NSt)) + " to " +
           std::to_string(static_cast<long>(S_.reports.NEnd));
  }

  void PrintSummary() {
    const SummaryFigures f = CalculateSummaryData(S_);
    const auto& R = S_.reports;
    if (o_.format == "json") {
      nlohmann::json j = {{"from_row", R.NSt},
                          {"to_row", R.NEnd},
                          {"start_date", f.beginDate},
                          {"end_date", f.endDate},
                          {"starting_balance", f.startBalance},
                          {"principal_reduction", f.principalReduction},
                          {"remaining_balance", f.remainingBalance},
                          {"interest", f.interest},
                          {"principal", f.principalReduction},
                          {"total_payment", f.totalPayment}};
      PrintJson(j);
      return;
    }
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"Start Date", f.beginDate},
        {"End Date", f.endDate},
        {"Starting Balance", Money20(f.startBalance)},
        {"Principal Reduction", Money20(f.principalReduction)},
        {"Remaining Balance", Money20(f.remainingBalance)},
        {"Interest", Money20(f.interest)},
        {"Principal", Money20(f.principalReduction)},
        {"Total Payment", Money20(f.totalPayment)},
    };
    if (o_.format == "csv") {
      std::cout << "figure" << Sep() << "value\n";
      // Amounts without symbol or grouping, so that the separator cannot clash with them.
      const double amounts[] = {f.startBalance, f.principalReduction, f.remainingBalance,
                                f.interest,     f.principalReduction, f.totalPayment};
      for (std::size_t k = 0; k < lines.size(); ++k)
        std::cout << lines[k].first << Sep()
                  << (k < 2 ? lines[k].second : Num(amounts[k - 2], "#Intl(#############.##)")) << "\n";
      std::cout << "First Row" << Sep() << static_cast<long>(R.NSt) << "\n"
                << "Last Row" << Sep() << static_cast<long>(R.NEnd) << "\n";
      return;
    }
    std::cout << "Summary Report\n" << f.period << "\n" << RowsCovered() << "\n";
    std::vector<std::vector<std::string>> table;
    for (const auto& [label, value] : lines) table.push_back({label, "", TrimBlanks(value)});
    PrintColumns(table);
  }

  const Options& o_;
  KvState S_;
  ConsolePlatform P_;
  ScheduleSession session_;
  PayFreq freq_ = PayFreq::Monthly;
  CalcMode mode_ = CalcMode::Payment;
  bool tooHigh_ = false;
  CalcForm form_;
};

#ifndef KV_CLI_FULL_WRITERS
// Runs kvplus-cli-qt, which lies in the program's own folder ../lib/korvell-plus
// beside this program's folder (in the build tree as in an installation),
// in place of this process with the same arguments. Returns only when it
// cannot be started.
int HandToQtWriters(char** argv, const std::string& file) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path helper = self.parent_path().parent_path() / "lib" / "korvell-plus" / "kvplus-cli-qt";
  if (!ec) execv(helper.c_str(), argv);
  std::cerr << "kvplus-cli: cannot export " << file << ": its writer " << helper.string()
            << " cannot be started: " << (ec ? ec.message() : std::strerror(errno)) << "\n";
  return kFileError;
}
#endif

}  // namespace
}  // namespace kv::cli

int main(int argc, char** argv) {
  using namespace kv::cli;
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) {
    std::cerr << "kvplus-cli: " << error << "\n";
    return 1;
  }
  if (o.command == "help") {
    std::cout << UsageText();
    return 0;
  }
  if (o.command == "compare") return RunCompare(o);
#ifndef KV_CLI_FULL_WRITERS
  for (const std::string& file : o.exports)
    if (NeedsQtWriters(file)) return HandToQtWriters(argv, file);
#endif
  try {
    Runner runner(o);
    return runner.Run();
  } catch (const Stop& s) {
    if (!s.message.empty()) std::cerr << "kvplus-cli: " << s.message << "\n";
    return s.code;
  } catch (const std::bad_alloc&) {
    std::cerr << "kvplus-cli: the run stopped: there is not enough memory for it\n";
    return 1;
  } catch (const std::filesystem::filesystem_error& e) {
    // A library's own wording is no message for the user; the file is.
    std::cerr << "kvplus-cli: the run stopped: " << e.path1().string() << " could not be read or written\n";
    return 3;
  } catch (const std::exception&) {
    std::cerr << "kvplus-cli: the run stopped: the values given could not be used\n";
    return 1;
  }
}
