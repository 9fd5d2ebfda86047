#include "schedule/DataFile.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/CodeTables.h"
#include "core/DatePicture.h"
#include "core/Limits.h"
#include "core/Pictures.h"
#include "core/StoredNumbers.h"
#include "core/TextUtil.h"
#include "platform/Dates.h"
#include "schedule/CalcBridge.h"
#include "schedule/Edits.h"
#include "schedule/ScheduleChecks.h"

namespace kv {

const char* const kInvalidDataFileText = " The selected file is either corrupted or not an KV-Plus data file";

namespace {

// Far beyond the largest schedule the set-up allows (daily for 5 years,
// weekly for 50 years) plus the rows edits may add.
constexpr std::size_t kMaxRows = 20000;
constexpr std::size_t kMaxNotes = 10000;
// A text box takes 32767 characters of up to four bytes each; a footnote
// line adds its number and date.
constexpr std::size_t kMaxTextBytes = 256 * 1024;
constexpr int kCustomerLines = 12;
// The calculator's picture of the equivalent interest factor (IF$).
const char* const kFactorPicture = "#Intl(###.################)";

const char* const kRowArrays[] = {"Pmt_Num",  "Days",      "Pct_Int", "EqIntF", "Payment",
                                  "Interest", "Principal", "Balance", "Cum_Int"};
const char* const kTexts[] = {"T40$", "T45$", "T60$", "T80$", "T100$", "T200$", "T210$", "FileDateFmtStr"};
const char* const kScalars[] = {"K",   "IntChanged", "ExactDayMode", "PresentValue", "NMax", "LastN", "StartDateVal",
                                "LDM", "FreqOfPmt",  "IntRate",      "LLR",          "Fees"};

std::vector<FileFilter> OpenFilters() { return {{"KV-Plus Files (*.kvp)", "*.kvp"}, {"All Files (*.*)", "*.*"}}; }
std::vector<FileFilter> SaveFilters() { return {{"KV-Plus Files (*.kvp)", "*.kvp"}}; }

bool IsWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

const std::vector<double>* NumbersOf(const std::vector<StoredVariable>& st, const char* name, std::string& why) {
  const StoredVariable* v = FindStored(st, name);
  if (!v) return nullptr;
  if (const auto* a = std::get_if<std::vector<double>>(&v->value)) return a;
  why = std::string(name) + " is not a list of numbers";
  return nullptr;
}

bool NumberOf(const std::vector<StoredVariable>& st, const char* name, double& out) {
  const StoredVariable* v = FindStored(st, name);
  if (!v) return false;
  if (const auto* d = std::get_if<double>(&v->value)) {
    out = *d;
    return true;
  }
  return false;
}

// The variables as a file holds them once read back.
std::vector<StoredVariable> Image(const std::vector<VarBinding>& bindings) {
  std::vector<StoredVariable> image;
  for (const VarBinding& b : bindings) {
    StoredVariable v{b.name, 0.0};
    if (auto num = std::get_if<double*>(&b.ref))
      v.value = **num;
    else if (auto text = std::get_if<std::string*>(&b.ref))
      v.value = **text;
    else if (auto nums = std::get_if<std::vector<double>*>(&b.ref))
      v.value = **nums;
    else if (auto view = std::get_if<NumberView>(&b.ref))
      v.value = view->get();
    else
      v.value = *std::get<std::vector<std::string>*>(b.ref);
    image.push_back(std::move(v));
  }
  return image;
}

Outcome<> InvalidFile() {
  Outcome<> out;
  out.Refuse(OutcomeKind::FileError, {kInvalidDataFileText, "Invalid File", kIconStop});
  return out;
}

const Message kSaveQuestion{"Save the present Amortization Schedule?", "Please Note", kIconExclamation, kButtonsYesNo};

// The offer to save pending changes before they would be lost: accepted when
// there is nothing to save, the user declines, or the save is done.
Outcome<> SaveIfWanted(ScheduleSession& s, const AskUser& ask) {
  if (s.S.sched.SaveWngMode && ask(kSaveQuestion) == kAnswerYes) return SaveCommand(s);
  return {};
}

void SetTitle(ScheduleSession& s, const std::string& path) {
  s.P.SetMainWindowTitle(FileNameOnly(path) + "     " + s.S.display.kvTitleStr);
}

}  // namespace

std::string FileNameOnly(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::vector<VarBinding> DataFileBindings(KvState& S) {
  auto& sc = S.sched;
  std::vector<VarBinding> out;
  // The row arrays in their stored order; the date texts are rebuilt on load.
  sc.Rows().ForEachArray([&out](const char* name, auto& a) {
    if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Numbers>) out.push_back({name, &a});
  });
  std::vector<VarBinding> rest = {
      {"T40$", &sc.LoanLineStr},
      {"T45$", &sc.CustomerLineStr},
      {"T60$", &sc.InterestLineStr},
      {"T80$", &sc.StartBalanceStr},
      {"T100$", &sc.AnnualRateStr},
      {"T200$", &sc.StartDateStr},
      {"T210$", &sc.TermYearsStr},
      {"K", &S.settings.K},
      {"IntChanged", StoredFlag(sc.IntChanged)},
      {"ExactDayMode", StoredCode(S.settings.ExactDayMode)},
      {"PresentValue", &sc.PresentValue},
      {"NMax", &S.setup.NMax},
      {"LastN", &sc.LastN},
      {"StartDateVal", &S.setup.StartDateVal},
      {"LDM", StoredCode(S.settings.LDM)},
      {"FreqOfPmt", StoredCode(S.settings.FreqOfPmt)},
      {"Notes", &sc.Notes},
      {"Customer", &S.display.Customer},
      {"IntRate", &S.calc.IntRate},
      {"LLR", &sc.LLR},
      {"FileDateFmtStr", &S.intl.FileDateFmtStr},
      {"Fees", &sc.Fees},
  };
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

namespace {

// What a save writes: a loan without fees as files were written before fees
// were kept, byte for byte.
std::vector<VarBinding> SavedDataFileBindings(KvState& S) {
  std::vector<VarBinding> out = DataFileBindings(S);
  if (S.sched.Fees == 0) out.pop_back();
  return out;
}

}  // namespace

Outcome<> SaveProc(ScheduleSession& s) {
  KvState& S = s.S;
  auto& sc = S.sched;
  MakeUndoAllData(s);
  Outcome<> out;
  if (sc.FileName1.empty()) {
    out.kind = OutcomeKind::Cancelled;
    return out;
  }
  ScopedBusy busy(s.P);
  S.intl.FileDateFmtStr = S.intl.DateFmtStr;
  std::string error;
  const std::vector<VarBinding> bindings = SavedDataFileBindings(S);
  // Never write a file that opening would refuse.
  error = CheckDataFile(Image(bindings));
  if (error.empty()) error = ScheduleFault(S);
  const bool ok = error.empty() && SaveVariableFile(sc.FileName1, bindings, &error);
  S.intl.FileDateFmtStr.clear();
  if (!ok) {
    // The old file, if any, is still whole: the write goes to a temporary file first.
    out.Refuse(OutcomeKind::FileError,
               {"The schedule could not be saved to " + sc.FileName1 + "\r\n" + error, "Error", kIconStop});
    return out;
  }
  SetTitle(s, sc.FileName1);
  sc.SaveWngMode = false;
  return out;
}

std::string CheckDataFile(const std::vector<StoredVariable>& st) {
  std::string why;
  for (const char* name : {"T40$", "T45$"}) {
    const StoredVariable* v = FindStored(st, name);
    if (!v || !std::holds_alternative<std::string>(v->value)) return std::string("no ") + name;
  }
  for (const StoredVariable& v : st) {
    if (const auto* d = std::get_if<double>(&v.value); d && !std::isfinite(*d)) return v.name + " is not finite";
    if (const auto* a = std::get_if<std::vector<double>>(&v.value)) {
      if (a->size() > kMaxRows) return v.name + " is too long";
      for (double x : *a)
        if (!std::isfinite(x)) return v.name + " holds a number that is not finite";
    }
    if (const auto* t = std::get_if<std::string>(&v.value); t && t->size() > kMaxTextBytes)
      return v.name + " is too long";
    if (const auto* a = std::get_if<std::vector<std::string>>(&v.value)) {
      if (a->size() > kMaxNotes) return v.name + " is too long";
      for (const auto& x : *a)
        if (x.size() > kMaxTextBytes) return v.name + " holds a text that is too long";
    }
  }
  for (const char* name : kTexts) {
    const StoredVariable* v = FindStored(st, name);
    if (v && !std::holds_alternative<std::string>(v->value)) return std::string(name) + " is not a text";
  }
  for (const char* name : kScalars) {
    const StoredVariable* v = FindStored(st, name);
    if (v && !std::holds_alternative<double>(v->value)) return std::string(name) + " is not a number";
  }
  for (const char* name : {"Customer", "Date"}) {
    const StoredVariable* v = FindStored(st, name);
    if (v && !std::holds_alternative<std::vector<std::string>>(v->value)) return std::string(name) + " is not a list";
  }
  if (const StoredVariable* v = FindStored(st, "Notes"); v && std::holds_alternative<std::vector<double>>(v->value))
    return "Notes are numbers";

  // Loaded arrays carry the unused element 0 in front.
  std::size_t rows = 0;
  for (const char* name : kRowArrays) {
    const std::vector<double>* a = NumbersOf(st, name, why);
    if (!a) return why.empty() ? std::string("no ") + name : why;
    if (a->size() < 2) return std::string(name) + " is empty";
    if (rows == 0) rows = a->size() - 1;
    if (a->size() - 1 != rows) return "the rows differ in length";
  }
  const std::vector<double>* dates = NumbersOf(st, "DateVal", why);
  if (!dates) return why.empty() ? "no DateVal" : why;
  if (dates->size() - 1 < rows) return "DateVal is shorter than the rows";
  for (std::size_t i = 1; i < dates->size(); ++i)
    if (!IsScheduleDay((*dates)[i])) return "DateVal holds a day that is no date";
  for (const char* name : {"Pmt_Num", "Days"}) {
    const std::vector<double>& a = *NumbersOf(st, name, why);
    for (std::size_t i = 1; i < a.size(); ++i)
      if (!IsWhole(a[i])) return std::string(name) + " holds a fraction";
  }

  double v = 0;
  if (NumberOf(st, "LastN", v) && v != static_cast<double>(rows)) return "LastN does not match the rows";
  if (NumberOf(st, "LLR", v) && (!IsWhole(v) || v < 0 || v > static_cast<double>(rows)))
    return "LLR lies beyond the rows";
  if (!NumberOf(st, "FreqOfPmt", v) || !IsWhole(v) || !FindFrequency(static_cast<int>(v)))
    return "unknown payment frequency";
  if (!NumberOf(st, "K", v) || !FindCompounding(v)) return "unknown compounding";
  if (!NumberOf(st, "ExactDayMode", v) || !IsDayCountCode(v)) return "unknown day-count method";
  if (NumberOf(st, "LDM", v) && !IsMonthEndCode(v)) return "unknown month-end rule";
  if (NumberOf(st, "IntChanged", v) && !(v == 0 || v == 1)) return "unknown rate state";
  if (!NumberOf(st, "StartDateVal", v) || !IsScheduleDay(v)) return "no start date";
  if (!NumberOf(st, "PresentValue", v)) return "no starting balance";
  // Rates and amounts beyond the largest ones the program calculates with.
  if (!AmountWithinLimits(v)) return "starting balance out of range";
  // Fees are paid out of the loan: less than its starting balance.
  if (double fees = 0; NumberOf(st, "Fees", fees) && !(fees >= 0 && (fees == 0 || fees < v)))
    return "fees out of range";
  if (NumberOf(st, "IntRate", v) && !RateWithinLimits(v)) return "rate out of range";
  const std::vector<double>& rates = *NumbersOf(st, "Pct_Int", why);
  if (!std::all_of(rates.begin() + 1, rates.end(), RateWithinLimits)) return "Pct_Int out of range";
  const std::vector<double>& payments = *NumbersOf(st, "Payment", why);
  if (!std::all_of(payments.begin() + 1, payments.end(), AmountWithinLimits)) return "Payment out of range";
  if (NumberOf(st, "NMax", v) && (!IsWhole(v) || v < 0 || v > static_cast<double>(kMaxRows)))
    return "NMax out of range";
  return "";
}

Outcome<> LoadDataFile(ScheduleSession& s) {
  std::vector<StoredVariable> stored;
  std::string error;
  if (!ReadVariableFile(s.S.sched.FileName1, stored, &error) || !CheckDataFile(stored).empty()) return InvalidFile();

  // Everything happens on a copy; the open schedule changes only on success.
  KvState L = s.S;
  auto& sc = L.sched;
  sc.Notes = {"", ""};
  ResetSchedule(L);
  L.intl.FileDateFmtStr.clear();

  // Files of earlier versions stored the dates as texts and did not name
  // their order: the texts are kept before the values are taken over.
  const bool fileDatesUnnamed = !FindStored(stored, "FileDateFmtStr");
  Texts fileDates;
  if (const StoredVariable* d = FindStored(stored, "Date"); fileDatesUnnamed && d)
    if (const auto* texts = std::get_if<Texts>(&d->value)) fileDates = *texts;

  std::vector<VarBinding> bindings;
  for (VarBinding& b : DataFileBindings(L))
    if (b.name != "Notes") bindings.push_back(b);
  if (!AssignVariables(std::move(stored), bindings, &error)) return InvalidFile();
  if (!FindStored(stored, "LastN")) sc.LastN = static_cast<double>(sc.Payment.size() - 1);
  if (!FindStored(stored, "LLR")) sc.LLR = 0;
  // The rows as a whole: figures within the limits, and each row following
  // from the one before it as the engine calculates it.
  if (!ScheduleFault(L).empty()) return InvalidFile();
  L.display.Customer.resize(kCustomerLines + 1);

  if (fileDatesUnnamed) {
    if (fileDates.empty()) fileDates.push_back("");
    L.intl.FileDateFmtStr = FileDateOrder(L, fileDates);
  }

  sc.StartBalanceStr = CurrencyToRegional(L, sc.StartBalanceStr);
  if (!FindStored(stored, "IntRate")) {
    // The rate text is in the notation of the computer that saved it: read it
    // after bringing it into the present notation.
    if (sc.AnnualRateStr == "Variable") {
      L.calc.IntRate = sc.Pct_Int[1];
    } else {
      const EntryValue rate = ReadPctEntry(L, RateToRegional(L, sc.AnnualRateStr));
      if (!rate.valid()) return InvalidFile();
      L.calc.IntRate = rate.value;
    }
    if (!RateWithinLimits(L.calc.IntRate)) return InvalidFile();
  }
  if (sc.AnnualRateStr != "Variable") sc.AnnualRateStr = RateToRegional(L, sc.AnnualRateStr);
  sc.TermYearsStr = NumberToRegional(L, sc.TermYearsStr);
  sc.StartDateStr = FormatDatePicture(static_cast<long>(L.setup.StartDateVal), L.intl.IntDateFmt);
  const std::size_t rows = sc.Pmt_Num.size();
  sc.Date.assign(rows, "");
  for (std::size_t i = 1; i < rows; ++i)
    sc.Date[i] = FormatDatePicture(static_cast<long>(sc.DateVal[i]), L.intl.IntDateFmt);
  sc.DateTextDay.clear();
  sc.PaymentNow = sc.Payment;
  sc.Pct_IntNow = sc.Pct_Int;
  L.display.CustText = sc.CustomerLineStr;
  // The interest information line is rewritten on the next edit from these
  // words: they must describe the file's loan, not the calculator's.
  L.settings.FreqStr = FindFrequency(ToCode(L.settings.FreqOfPmt))->name;
  L.calc.TOMStr = CompoundingWords(L.settings.K, L.settings.FreqStr);
  L.calc.IFStr = FormatPicture(L, sc.EqIntF[1], kFactorPicture);

  // Footnotes: a single text or a first empty line leaves the list empty.
  sc.Notes = {"", ""};
  if (const StoredVariable* n = FindStored(stored, "Notes")) {
    const auto* lines = std::get_if<std::vector<std::string>>(&n->value);
    if (lines && lines->size() > 1 && !(*lines)[1].empty()) sc.Notes = *lines;
  }
  for (std::size_t i = 1; i < sc.Notes.size(); ++i) {
    std::string& line = sc.Notes[i];
    if (line.rfind("Pmt.No.", 0) == 0) {
      // Eleven characters, not bytes: a letter must not be cut in half.
      const auto chars = Utf8Chars(line);
      std::string rest;
      for (std::size_t c = 11; c < chars.size(); ++c) rest += chars[c];
      line = PictureText(L, static_cast<double>(i), "####") + "." + rest;
    }
  }
  if (!sc.Notes[1].empty() && L.intl.FileDateFmtStr != L.intl.DateFmtStr) NotesDatesToRegional(L);
  L.intl.FileDateFmtStr.clear();
  sc.FillMode = PendingCalc::Loaded;

  s.S = std::move(L);
  if (s.hooks.headerTexts) s.hooks.headerTexts();
  if (s.hooks.rebindSheet) s.hooks.rebindSheet();
  if (s.hooks.redrawSheet) s.hooks.redrawSheet();
  if (s.hooks.statusBar) s.hooks.statusBar();
  return {};
}

Outcome<> OpenDataFile(ScheduleSession& s, const std::string& path) {
  const std::string previous = s.S.sched.FileName1;
  s.S.sched.FileName1 = path;
  ScopedBusy busy(s.P);
  Outcome<> out = LoadDataFile(s);
  if (!out.accepted()) {
    s.S.sched.FileName1 = previous;
    return out;
  }
  SetTitle(s, path);
  MakeUndoAllData(s);
  s.S.sched.SaveWngMode = false;
  return out;
}

Outcome<> SaveCommand(ScheduleSession& s) {
  auto& sc = s.S.sched;
  if (sc.FileName1.empty())
    sc.FileName1 = s.P.SaveFileDialog(SaveFilters(), "Save Korvell Plus Data File As", "kvp", "");
  return SaveProc(s);
}

Outcome<> SaveAsCommand(ScheduleSession& s) {
  s.S.sched.FileName1 = s.P.SaveFileDialog(SaveFilters(), "Save Korvell Plus Data File As", "kvp", "");
  return SaveProc(s);
}

Outcome<> OpenCommand(ScheduleSession& s, const AskUser& ask) {
  auto& sc = s.S.sched;
  // The schedule the user wanted saved and that is not saved stays.
  if (Outcome<> saved = SaveIfWanted(s, ask); !saved.accepted()) return saved;
  sc.FileName2 = s.P.OpenFileDialog(OpenFilters(), "Open Korvell Plus Data File", "kvp", "");
  if (sc.FileName2.empty()) {
    Outcome<> out;
    out.kind = OutcomeKind::Cancelled;
    return out;
  }
  return OpenDataFile(s, sc.FileName2);
}

Outcome<> ReturnToCalculator(ScheduleSession& s, const AskUser& ask) {
  KvState& S = s.S;
  auto& sc = S.sched;
  MakeUndoAllData(s);
  // A cancelled or failed save keeps the schedule on screen.
  if (Outcome<> saved = SaveIfWanted(s, ask); !saved.accepted()) return saved;
  s.P.SetMainWindowTitle(S.display.kvTitleStr);
  sc.Notes = {"", ""};
  sc.CustomerLineStr.clear();
  sc.StartBalanceStr.clear();
  sc.AnnualRateStr.clear();
  ResetSchedule(S);
  S.settings.RestoreCalculatorChoices();
  S.calc.TOMStr = CompoundingWords(S.settings.K, S.settings.FreqStr);
  // A file opened before any calculation leaves no factor to show.
  S.calc.IFStr = S.calc.EIF == 0 ? "" : FormatPicture(S, S.calc.EIF, kFactorPicture);
  sc.FileName1.clear();
  sc.SaveWngMode = false;
  sc.IntChanged = false;
  if (s.hooks.headerTexts) s.hooks.headerTexts();
  if (s.hooks.redrawSheet) s.hooks.redrawSheet();
  return {};
}

}  // namespace kv
