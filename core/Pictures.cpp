#include "core/Pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/DatePicture.h"
#include "core/Rounding.h"
#include "core/TextUtil.h"

namespace kv {
namespace {

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool StartsWith(const std::string& lowerText, const char* prefix) { return lowerText.rfind(prefix, 0) == 0; }

// What lies between the first "(" and the last ")".
std::string Inside(const std::string& picture) {
  const std::size_t open = picture.find('(');
  const std::size_t close = picture.rfind(')');
  if (open == std::string::npos) return "";
  if (close == std::string::npos || close < open) return picture.substr(open + 1);
  return picture.substr(open + 1, close - open - 1);
}

// The number inside the parentheses, kept within what a picture can mean.
int IntegerInside(const std::string& picture) {
  const double v = LeadingValue(Inside(picture));
  return static_cast<int>(std::clamp(v, -255.0, 255.0));
}

// A field width from a picture; a negative one means no padding.
std::size_t FieldWidth(int width) { return width > 0 ? static_cast<std::size_t>(width) : 0; }

// |value| taken to `decimals` places, with the given separators; the sign in
// front when the rounded value is not zero.
std::string FixedText(double value, int decimals, const std::string& decSep, const std::string& groupSep) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  const double a = std::fabs(value);
  std::string digits;
  char buf[400];
  const double scaled = Nearest(a * std::pow(10.0, decimals));
  bool zero;
  if (scaled < 9007199254740992.0) {  // 2^53: every whole number below it is exact
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    digits = buf;
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    zero = scaled == 0;
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
    // Keep the digits only: the C library writes its own locale's decimal point.
    for (const char* c = buf; *c; ++c)
      if (*c >= '0' && *c <= '9') digits += *c;
    zero = false;
  }
  const std::size_t wholeLen = digits.size() - static_cast<std::size_t>(decimals);
  std::string whole = digits.substr(0, wholeLen);
  const std::string frac = digits.substr(wholeLen);
  if (!groupSep.empty()) {
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped += groupSep;
      grouped += whole[i];
    }
    whole = grouped;
  }
  std::string out = (value < 0 && !zero) ? "-" : "";
  out += whole;
  if (decimals > 0) out += decSep + frac;
  return out;
}

// A "#" pattern such as ",###########.##": grouping when it holds a ",", the
// decimals are the "#" after the ".", the width is the pattern's length.
std::string PatternText(double value, const std::string& pattern, const std::string& decSep,
                        const std::string& groupSep) {
  const std::size_t point = pattern.find('.');
  int decimals = 0;
  if (point != std::string::npos)
    for (std::size_t i = point + 1; i < pattern.size(); ++i)
      if (pattern[i] == '#') ++decimals;
  const bool grouping = pattern.find(',') != std::string::npos;
  return PadLeft(FixedText(value, decimals, decSep, grouping ? groupSep : ""), CharCount(pattern));
}

std::string MoneyText(const RegionalState& intl, double value, int decimals) {
  std::string number = FixedText(value, decimals, intl.IntDecSep, intl.Int1000Sep);
  return intl.IntCurSym + number;  // a minus sign, if any, follows the symbol
}

bool IsPlainPattern(const std::string& picture) {
  if (picture.empty()) return false;
  for (char c : picture)
    if (c != '#' && c != '.' && c != ',') return false;
  return true;
}

}  // namespace

std::string FormatPicture(const RegionalState& intl, double value, const std::string& picture) {
  const std::string lower = Lower(picture);
  if (StartsWith(lower, "$intl(")) return PadLeft(MoneyText(intl, value, 2), FieldWidth(IntegerInside(picture)));
  if (StartsWith(lower, "_$p(")) return MoneyText(intl, value, -IntegerInside(picture));
  if (StartsWith(lower, "#intl(")) return PatternText(value, Inside(picture), intl.IntDecSep, intl.Int1000Sep);
  if (StartsWith(lower, "p(")) return FixedText(value, -IntegerInside(picture), ".", "");
  if (StartsWith(lower, "d(")) {
    // Day numbers of the years 1 to 9999; anything else is no date.
    if (!std::isfinite(value) || std::fabs(value) > 3000000) return "";
    return FormatDatePicture(static_cast<long>(Whole(value)), picture);
  }
  if (IsPlainPattern(picture)) return PatternText(value, picture, ".", ",");
  return FixedText(value, 2, ".", "");
}

std::string FormatPicture(const KvState& S, double value, const std::string& picture) {
  return FormatPicture(S.intl, value, picture);
}

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace kv
