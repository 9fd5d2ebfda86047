#include "core/CodeTables.h"

#include <cmath>

#include "core/ids/MenuItems.h"

namespace kv {

const FrequencyInfo* FrequencyTable() {
  static const FrequencyInfo kTable[kPayFreqCount] = {
      {PayFreq::Daily, "Daily", kItemFreqDaily, 365.0},
      {PayFreq::Weekly, "Weekly", kItemFreqWeekly, 365.0 / 7.0},
      {PayFreq::BiWeekly, "Bi-Weekly", kItemFreqBiWeekly, 365.0 / 14.0},
      {PayFreq::SemiMonthly, "Semi-Monthly", kItemFreqSemiMonthly, 24.0},
      {PayFreq::Monthly, "Monthly", kItemFreqMonthly, 12.0},
      {PayFreq::BiMonthly, "Bi-Monthly", kItemFreqBiMonthly, 6.0},
      {PayFreq::Quarterly, "Quarterly", kItemFreqQuarterly, 4.0},
      {PayFreq::SemiAnnual, "Semi-Annual", kItemFreqSemiAnnual, 2.0},
      {PayFreq::Annual, "Annual", kItemFreqAnnual, 1.0},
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
      {compounding::kSemiAnnual, kItemCanada, "&Canada", "semi annual compounding", "cdnflag5.bmp", true},
      {compounding::kAtPayment, kItemUsa, "&USA", "", "usflag4.bmp", true},
      {compounding::kDaily, kItemCompoundDaily, "&Daily compounding", "daily compounding", "$bagsd.bmp", false},
      {compounding::kWeekly, kItemCompoundWeekly, "&Weekly compounding", "weekly compounding", "$bagsw.bmp", false},
      {compounding::kMonthly, kItemCompoundMonthly, "&Monthly compounding", "monthly compounding", "$bagsm.bmp", false},
      {compounding::kQuarterly, kItemCompoundQuarterly, "&Quarterly compounding", "quarterly compounding", "$bagsq.bmp",
       false},
      {compounding::kAnnual, kItemCompoundAnnual, "&Annual compounding ", "annual compounding", "$bagsa.bmp", false},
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
      {CalcMode::Payment, kItemModePayment, "payment"},
      {CalcMode::Period, kItemModePeriod, "amortization period"},
      {CalcMode::Balance, kItemModeBalance, "remaining balance"},
      {CalcMode::Amount, kItemModeAmount, "mortgage amount"},
      {CalcMode::Rate, kItemModeRate, "interest rate"},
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
      {"Largest", 12, kItemSchedFontLargest, kItemYerFontLargest},
      {"Larger", 10.5, kItemSchedFontLarger, kItemYerFontLarger},
      {"Medium", 9, kItemSchedFontMedium, kItemYerFontMedium},
      {"Smaller", 8.5, kItemSchedFontSmaller, kItemYerFontSmaller},
      {"Smallest", 8, kItemSchedFontSmallest, kItemYerFontSmallest},
  };
  return kTable;
}

const SheetWidthInfo* SheetWidthTable() {
  static const SheetWidthInfo kTable[kSheetWidthCount] = {
      {"Widest", 4, kItemSchedWidthWidest, kItemYerWidthWidest},
      {"Wider", 3, kItemSchedWidthWider, kItemYerWidthWider},
      {"Medium", 2, kItemSchedWidthMedium, kItemYerWidthMedium},
      {"Narrower", 1, kItemSchedWidthNarrower, kItemYerWidthNarrower},
  };
  return kTable;
}

}  // namespace kv
