#include "core/CodeTables.h"

#include <cmath>

namespace kv {

const FrequencyInfo* FrequencyTable() {
  static const FrequencyInfo kTable[kPayFreqCount] = {
      {PayFreq::Daily, "Daily", 401, 365.0},
      {PayFreq::Weekly, "Weekly", 402, 365.0 / 7.0},
      {PayFreq::BiWeekly, "Bi-Weekly", 403, 365.0 / 14.0},
      {PayFreq::SemiMonthly, "Semi-Monthly", 404, 24.0},
      {PayFreq::Monthly, "Monthly", 405, 12.0},
      {PayFreq::BiMonthly, "Bi-Monthly", 406, 6.0},
      {PayFreq::Quarterly, "Quarterly", 407, 4.0},
      {PayFreq::SemiAnnual, "Semi-Annual", 408, 2.0},
      {PayFreq::Annual, "Annual", 409, 1.0},
  };
  return kTable;
}

const FrequencyInfo* FindFrequency(int storedCode) {
  if (storedCode < 1 || storedCode > kPayFreqCount) return nullptr;
  return &FrequencyTable()[storedCode - 1];
}

const FrequencyInfo& FindFrequency(PayFreq code) {
  const FrequencyInfo* f = FindFrequency(ToCode(code));
  return f ? *f : FrequencyTable()[ToCode(PayFreq::Monthly) - 1];
}

const FrequencyInfo* FindFrequencyByName(const std::string& name) {
  for (int i = 0; i < kPayFreqCount; ++i)
    if (name == FrequencyTable()[i].name) return &FrequencyTable()[i];
  return nullptr;
}

const CompoundingInfo* CompoundingTable() {
  static const CompoundingInfo kTable[kCompoundingCount] = {
      {compounding::kSemiAnnual, 601, "&Canada", "semi annual compounding", "cdnflag5.bmp", true},
      {compounding::kAtPayment, 602, "&USA", "", "usflag4.bmp", true},
      {compounding::kDaily, 603, "&Daily compounding", "daily compounding", "$bagsd.bmp", false},
      {compounding::kWeekly, 604, "&Weekly compounding", "weekly compounding", "$bagsw.bmp", false},
      {compounding::kMonthly, 605, "&Monthly compounding", "monthly compounding", "$bagsm.bmp", false},
      {compounding::kQuarterly, 606, "&Quarterly compounding", "quarterly compounding", "$bagsq.bmp", false},
      {compounding::kAnnual, 607, "&Annual compounding ", "annual compounding", "$bagsa.bmp", false},
  };
  return kTable;
}

const CompoundingInfo* FindCompounding(double k) {
  for (int i = 0; i < kCompoundingCount; ++i)
    if (std::fabs(CompoundingTable()[i].k - k) < 1e-9) return &CompoundingTable()[i];
  return nullptr;
}

std::string CompoundingWords(double k, const std::string& freqStr) {
  const CompoundingInfo* c = FindCompounding(k);
  if (!c || k == compounding::kAtPayment) return freqStr + " compounding";
  return c->tom;
}

const ModeInfo* FindMode(int storedMode) {
  static const ModeInfo kTable[kCalcModeCount] = {
      {CalcMode::Payment, 501, "payment"},           {CalcMode::Period, 502, "amortization period"},
      {CalcMode::Balance, 503, "remaining balance"}, {CalcMode::Amount, 504, "mortgage amount"},
      {CalcMode::Rate, 505, "interest rate"},
  };
  if (storedMode < 1 || storedMode > kCalcModeCount) return nullptr;
  return &kTable[storedMode - 1];
}

const char* ExactDayModeName(DayCount code) {
  switch (code) {
    case DayCount::Days360: return "360 Day Method ";
    case DayCount::Exact365: return "Exact Day Method #1 ";
    case DayCount::ExactActual: return "Exact Day Method #2 ";
  }
  return "";
}

bool IsCalcModeCode(double v) { return v == static_cast<int>(v) && FindMode(static_cast<int>(v)); }

bool IsDayCountCode(double v) {
  return v == ToCode(DayCount::Days360) || v == ToCode(DayCount::Exact365) || v == ToCode(DayCount::ExactActual);
}

bool IsMonthEndCode(double v) { return v == ToCode(MonthEnd::SameDay) || v == ToCode(MonthEnd::LastDay); }

bool IsStoredCompounding(double k) {
  const CompoundingInfo* c = FindCompounding(k);
  return c && c->storedAtExit && c->k == k;
}

const SheetFontInfo* SheetFontTable() {
  static const SheetFontInfo kTable[kSheetFontCount] = {
      {"Largest", 12, 1021, 1961},  {"Larger", 10.5, 1022, 1962}, {"Medium", 9, 1023, 1963},
      {"Smaller", 8.5, 1024, 1964}, {"Smallest", 8, 1025, 1965},
  };
  return kTable;
}

const SheetWidthInfo* SheetWidthTable() {
  static const SheetWidthInfo kTable[kSheetWidthCount] = {
      {"Widest", 4, 1030, 1970},
      {"Wider", 3, 1031, 1971},
      {"Medium", 2, 1032, 1972},
      {"Narrower", 1, 1033, 1973},
  };
  return kTable;
}

}  // namespace kv
