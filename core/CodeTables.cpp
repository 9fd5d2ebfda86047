#include "core/CodeTables.h"

#include <cmath>

namespace kv {

const FrequencyInfo* FrequencyTable() {
  static const FrequencyInfo kTable[9] = {
      {1, "Daily", 401, 365.0},        {2, "Weekly", 402, 365.0 / 7.0},
      {3, "Bi-Weekly", 403, 365.0 / 14.0}, {4, "Semi-Monthly", 404, 24.0},
      {5, "Monthly", 405, 12.0},       {6, "Bi-Monthly", 406, 6.0},
      {7, "Quarterly", 407, 4.0},      {8, "Semi-Annual", 408, 2.0},
      {9, "Annual", 409, 1.0},
  };
  return kTable;
}

const FrequencyInfo* FindFrequency(int code) {
  if (code < 1 || code > 9) return nullptr;
  return &FrequencyTable()[code - 1];
}

const FrequencyInfo* FindFrequencyByName(const std::string& name) {
  for (int i = 0; i < 9; ++i)
    if (name == FrequencyTable()[i].name) return &FrequencyTable()[i];
  return nullptr;
}

const CompoundingInfo* CompoundingTable() {
  static const CompoundingInfo kTable[kCompoundingCount] = {
      {2, 601, "&Canada", "semi annual compounding", "cdnflag5.bmp", true},
      {0, 602, "&USA", "", "usflag4.bmp", true},
      {365, 603, "&Daily compounding", "daily compounding", "$bagsd.bmp", false},
      {365.0 / 7.0, 604, "&Weekly compounding", "weekly compounding", "$bagsw.bmp", false},
      {12, 605, "&Monthly compounding", "monthly compounding", "$bagsm.bmp", false},
      {4, 606, "&Quarterly compounding", "quarterly compounding", "$bagsq.bmp", false},
      {1, 607, "&Annual compounding ", "annual compounding", "$bagsa.bmp", false},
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
  if (!c || k == 0) return freqStr + " compounding";
  return c->tom;
}

const ModeInfo* FindMode(int mode) {
  static const ModeInfo kTable[5] = {
      {1, 501, "payment"},
      {2, 502, "amortization period"},
      {3, 503, "remaining balance"},
      {4, 504, "mortgage amount"},
      {5, 505, "interest rate"},
  };
  if (mode < 1 || mode > 5) return nullptr;
  return &kTable[mode - 1];
}

const char* ExactDayModeName(int code) {
  switch (code) {
    case 0: return "360 Day Method ";
    case 1: return "Exact Day Method #1 ";
    case 2: return "Exact Day Method #2 ";
    default: return "";
  }
}

const SheetFontInfo* SheetFontTable() {
  static const SheetFontInfo kTable[kSheetFontCount] = {
      {"Largest", 12, 1021, 1961}, {"Larger", 10.5, 1022, 1962}, {"Medium", 9, 1023, 1963},
      {"Smaller", 8.5, 1024, 1964}, {"Smallest", 8, 1025, 1965},
  };
  return kTable;
}

const SheetWidthInfo* SheetWidthTable() {
  static const SheetWidthInfo kTable[kSheetWidthCount] = {
      {"Widest", 4, 1030, 1970}, {"Wider", 3, 1031, 1971}, {"Medium", 2, 1032, 1972}, {"Narrower", 1, 1033, 1973},
  };
  return kTable;
}

}  // namespace kv
