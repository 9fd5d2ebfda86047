#pragma once
// The code tables every part of the program shares: payment frequency,
// compounding, calculation mode, day-count method, sheet fonts and widths.

#include <string>

namespace kv {

struct FrequencyInfo {
  int code;                // FreqOfPmt
  const char* name;        // Freq$
  int menuItem;
  double periodsPerYear;   // used by the rate conversion
};
// Codes 1 to 9; FrequencyTable()[code - 1].
const FrequencyInfo* FrequencyTable();
const FrequencyInfo* FindFrequency(int code);          // nullptr for an unknown code
const FrequencyInfo* FindFrequencyByName(const std::string& name);
inline bool IsWeeklyGroup(int freqOfPmt) { return freqOfPmt >= 1 && freqOfPmt <= 3; }

struct CompoundingInfo {
  double k;               // K: compounding periods per year, 0 = at the payment frequency
  int menuItem;
  const char* caption;
  const char* tom;        // TOM$; empty for K = 0, which is Freq$ + " compounding"
  const char* picture;
  bool storedAtExit;
};
constexpr int kCompoundingCount = 7;
const CompoundingInfo* CompoundingTable();
const CompoundingInfo* FindCompounding(double k);     // nullptr for an unknown K
std::string CompoundingWords(double k, const std::string& freqStr);  // TOM$

struct ModeInfo {
  int mode;
  int menuItem;
  const char* computed;
};
const ModeInfo* FindMode(int mode);

// Day-count method names as the setup dialog shows them (codes 0, 1, 2).
const char* ExactDayModeName(int code);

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

// Year-end months 1..12 are menu items 1921..1932.
constexpr int kYearEndFirstItem = 1921;

}  // namespace kv
