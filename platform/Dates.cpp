#include "platform/Dates.h"

#include <algorithm>

namespace kv {
namespace {

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& year, int& month, int& day) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// 1900-01-01 is day 1; in days since 1970 it is -25567.
constexpr long kEpochShift = 25568;

long RunOverDate(int year, int month, int day) { return DayNumber(year, month, 1) + day - 1; }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[(month - 1 + 12) % 12];
}

long DayNumber(int year, int month, int day) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochShift;
}

void SplitDate(long dayNumber, int& year, int& month, int& day) {
  CivilFromDays(dayNumber - kEpochShift, year, month, day);
}

int YearOf(long dn) {
  int y, m, d;
  SplitDate(dn, y, m, d);
  return y;
}
int MonthOf(long dn) {
  int y, m, d;
  SplitDate(dn, y, m, d);
  return m;
}
int DayOf(long dn) {
  int y, m, d;
  SplitDate(dn, y, m, d);
  return d;
}

long LatestDay() {
  static const long kLatest = DayNumber(9999, 12, 31);
  return kLatest;
}

long AddDays(long dayNumber, long days) { return dayNumber + days; }

long AddMonths(long dayNumber, int months) {
  int y, m, d;
  SplitDate(dayNumber, y, m, d);
  long total = static_cast<long>(y) * 12 + (m - 1) + months;
  int ny = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
  int nm = static_cast<int>(total - static_cast<long>(ny) * 12) + 1;
  return RunOverDate(ny, nm, d);
}

long AddYears(long dayNumber, int years) {
  int y, m, d;
  SplitDate(dayNumber, y, m, d);
  return RunOverDate(y + years, m, d);
}

}  // namespace kv

namespace kv {
namespace {

// Digits of one field of a date text, or -1 when the field is empty, too long
// or holds anything but digits.
int FieldValue(const std::string& field, std::size_t maxDigits) {
  if (field.empty() || field.size() > maxDigits) return -1;
  int v = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

long ParseDateMDY(const std::string& text) {
  const std::size_t s1 = text.find('/');
  if (s1 == std::string::npos) return 0;
  const std::size_t s2 = text.find('/', s1 + 1);
  if (s2 == std::string::npos || text.find('/', s2 + 1) != std::string::npos) return 0;
  const int month = FieldValue(text.substr(0, s1), 2);
  const int day = FieldValue(text.substr(s1 + 1, s2 - s1 - 1), 2);
  const std::string yearText = text.substr(s2 + 1);
  int year = FieldValue(yearText, 4);
  if (month < 1 || month > 12 || day < 1 || year < 0) return 0;
  if (yearText.size() <= 2) {
    year += year < 30 ? 2000 : 1900;
  } else if (yearText.size() == 3) {
    return 0;
  }
  if (year < 1900 || year > 9999) return 0;
  if (day > DaysInMonth(year, month)) return 0;
  return DayNumber(year, month, day);
}

bool IsDateAfterYear9999(const std::string& text) {
  const std::size_t s1 = text.find('/');
  if (s1 == std::string::npos) return false;
  const std::size_t s2 = text.find('/', s1 + 1);
  if (s2 == std::string::npos || text.find('/', s2 + 1) != std::string::npos) return false;
  const int month = FieldValue(text.substr(0, s1), 2);
  const int day = FieldValue(text.substr(s1 + 1, s2 - s1 - 1), 2);
  std::string yearText = text.substr(s2 + 1);
  if (yearText.empty() || yearText.find_first_not_of("0123456789") != std::string::npos) return false;
  yearText.erase(0, std::min(yearText.find_first_not_of('0'), yearText.size()));
  if (month < 1 || month > 12 || day < 1 || yearText.size() < 5) return false;
  // Leap years follow the year's last four digits (10000 is a multiple of
  // 400), so a year of any length is judged as 10000 and those four.
  const int year = 10000 + FieldValue(yearText.substr(yearText.size() - 4), 4);
  return day <= DaysInMonth(year, month);
}

}  // namespace kv
