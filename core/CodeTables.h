#pragma once
// The code tables every part of the program shares: payment frequency,
// compounding, calculation mode, day-count method, sheet fonts and widths,
// each code with the menu item that chooses it (core/ids/MenuItems.h).

#include <string>

#include "core/Codes.h"

namespace kv {

struct FrequencyInfo {
  PayFreq code;      // FreqOfPmt
  const char* name;  // Freq$
  int menuItem;
  double periodsPerYear;  // used by the rate conversion
};
// Codes 1 to 9 in order, kPayFreqCount of them.
const FrequencyInfo* FrequencyTable();
const FrequencyInfo& FindFrequency(PayFreq code);
const FrequencyInfo* FindFrequency(int storedCode);  // nullptr for a number that is no frequency
const FrequencyInfo* FindFrequencyByName(const std::string& name);

struct CompoundingInfo {
  double k;  // K: compounding periods per year, 0 = at the payment frequency
  int menuItem;
  const char* caption;
  const char* tom;  // TOM$; empty for K = 0, which is Freq$ + " compounding"
  const char* picture;
  bool storedAtExit;
};
constexpr int kCompoundingCount = 7;
const CompoundingInfo* CompoundingTable();
const CompoundingInfo* FindCompounding(double k);                    // nullptr for an unknown K
std::string CompoundingWords(double k, const std::string& freqStr);  // TOM$

struct ModeInfo {
  CalcMode mode;
  int menuItem;
  const char* computed;
};
const ModeInfo* FindMode(int storedMode);  // nullptr for a number that is no mode

// Day-count method names as the setup dialog shows them.
const char* ExactDayModeName(DayCount code);

struct SheetFontInfo {
  const char* caption;
  double points;
  int scheduleItem;
  int reportItem;
};
constexpr int kSheetFontCount = 5;
const SheetFontInfo* SheetFontTable();

struct SheetWidthInfo {
  const char* caption;
  int code;
  int scheduleItem;
  int reportItem;
};
constexpr int kSheetWidthCount = 4;
const SheetWidthInfo* SheetWidthTable();

// Whether a number read from a file is a valid code.
bool IsCalcModeCode(double v);
bool IsDayCountCode(double v);
bool IsMonthEndCode(double v);
// Compounding that kv.cfg keeps as the start-up default: at the payment frequency or semi-annual.
bool IsStoredCompounding(double k);

}  // namespace kv
