#include "core/Pictures.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/DatePicture.h"
#include "core/Rounding.h"
#include "core/TextUtil.h"

namespace kv {
namespace {

// Whether `text` begins with the lower-case `prefix`, letter case ignored.
bool StartsWith(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || (text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]) != prefix[i])
      return false;
  return true;
}

// 10 to the power d for the decimals a picture can ask for; each is exact.
double PowerOfTen(int d) {
  static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                   1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
  return kPowers[d];
}

// What lies between the first "(" and the last ")".
std::string_view Inside(const std::string& picture) {
  const std::string_view p = picture;
  const std::size_t open = p.find('(');
  const std::size_t close = p.rfind(')');
  if (open == std::string_view::npos) return {};
  if (close == std::string_view::npos || close < open) return p.substr(open + 1);
  return p.substr(open + 1, close - open - 1);
}

// The number inside the parentheses, kept within what a picture can mean.
int IntegerInside(const std::string& picture) {
  const double v = LeadingValue(std::string(Inside(picture)));
  return static_cast<int>(std::clamp(v, -255.0, 255.0));
}

// A field width from a picture; a negative one means no padding.
std::size_t FieldWidth(int width) { return width > 0 ? static_cast<std::size_t>(width) : 0; }

// |value| taken to `decimals` places, with the given separators, appended to
// `out`; the sign in front when the rounded value is not zero.
void AppendFixed(std::string& out, double value, int decimals, std::string_view decSep, std::string_view groupSep) {
  // No figure is shown for a value that is no number: the field stays blank.
  if (!std::isfinite(value)) return;
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  const double a = std::fabs(value);
  char digits[400];  // fixed notation of the largest double with 20 decimals
  std::size_t n = 0;
  const double scaled = Nearest(a * PowerOfTen(decimals));
  bool zero;
  if (scaled < 9007199254740992.0) {  // 2^53: every whole number below it is exact
    char whole[24];
    const std::size_t len = static_cast<std::size_t>(
        std::to_chars(whole, whole + sizeof whole, static_cast<std::uint64_t>(scaled)).ptr - whole);
    const std::size_t least = static_cast<std::size_t>(decimals) + 1;
    if (len < least) {
      std::memset(digits, '0', least - len);
      n = least - len;
    }
    std::memcpy(digits + n, whole, len);
    n += len;
    zero = scaled == 0;
  } else {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
    // Keep the digits only: the C library writes its own locale's decimal point.
    for (const char* c = buf; *c; ++c)
      if (*c >= '0' && *c <= '9') digits[n++] = *c;
    zero = false;
  }
  const std::size_t wholeLen = n - static_cast<std::size_t>(decimals);
  if (value < 0 && !zero) out += '-';
  if (groupSep.empty()) {
    out.append(digits, wholeLen);
  } else {
    for (std::size_t i = 0; i < wholeLen; ++i) {
      if (i > 0 && (wholeLen - i) % 3 == 0) out += groupSep;
      out += digits[i];
    }
  }
  if (decimals > 0) {
    out += decSep;
    out.append(digits + wholeLen, static_cast<std::size_t>(decimals));
  }
}

std::string FixedText(double value, int decimals, const std::string& decSep, const std::string& groupSep) {
  std::string out;
  AppendFixed(out, value, decimals, decSep, groupSep);
  return out;
}

// The decimals and grouping of a "#" pattern.
int PatternDecimals(std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  int decimals = 0;
  if (point != std::string_view::npos)
    for (std::size_t i = point + 1; i < pattern.size(); ++i)
      if (pattern[i] == '#') ++decimals;
  return decimals;
}
bool PatternGroups(std::string_view pattern) { return pattern.find(',') != std::string_view::npos; }

// A "#" pattern such as ",###########.##": grouping when it holds a ",", the
// decimals are the "#" after the ".", the width is the pattern's length.
std::string PatternNumber(double value, std::string_view pattern, const std::string& decSep,
                          const std::string& groupSep) {
  return FixedText(value, PatternDecimals(pattern), decSep, PatternGroups(pattern) ? groupSep : "");
}

// The number filled with blanks on the left to the pattern's length.
std::string PatternText(double value, const std::string& pattern, const std::string& decSep,
                        const std::string& groupSep) {
  return PadLeft(PatternNumber(value, pattern, decSep, groupSep), CharCount(pattern));
}

// Money after the region's pattern, which places the symbol and the minus
// sign around the digits. A pattern without the number falls back to the
// symbol in front.
std::string MoneyText(const RegionalState& intl, double value, int decimals) {
  std::string number = FixedText(value, decimals, intl.IntDecSep, intl.Int1000Sep);
  const bool negative = !number.empty() && number[0] == '-';
  if (negative) number.erase(0, 1);
  static const std::string kSymbol = "\u00A4";
  const std::string& pattern = negative ? intl.IntNegCurFmt : intl.IntCurFmt;
  if (pattern.find('#') == std::string::npos) return intl.IntCurSym + (negative ? "-" : "") + number;
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '#') {
      out += number;
      ++i;
    } else if (pattern.compare(i, kSymbol.size(), kSymbol) == 0) {
      out += intl.IntCurSym;
      i += kSymbol.size();
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

bool IsPlainPattern(const std::string& picture) {
  if (picture.empty()) return false;
  for (char c : picture)
    if (c != '#' && c != '.' && c != ',') return false;
  return true;
}

}  // namespace

std::string FormatPicture(const RegionalState& intl, double value, const std::string& picture) {
  if (StartsWith(picture, "$intl(")) return PadLeft(MoneyText(intl, value, 2), FieldWidth(IntegerInside(picture)));
  if (StartsWith(picture, "_$p(")) return MoneyText(intl, value, -IntegerInside(picture));
  if (StartsWith(picture, "#intl("))
    return PatternText(value, std::string(Inside(picture)), intl.IntDecSep, intl.Int1000Sep);
  if (StartsWith(picture, "p(")) return FixedText(value, -IntegerInside(picture), ".", "");
  if (StartsWith(picture, "d(")) {
    // Day numbers of the years 1 to 9999; anything else is no date.
    if (!std::isfinite(value) || std::fabs(value) > 3000000) return "";
    return FormatDatePicture(static_cast<long>(Whole(value)), picture);
  }
  if (IsPlainPattern(picture)) return PatternText(value, picture, ".", ",");
  return FixedText(value, 2, ".", "");
}

std::string FormatPictureTrimmed(const RegionalState& intl, double value, const std::string& picture) {
  // A number of a pattern has no blanks of its own at either end: only the
  // filling is left out, without making it first.
  if (StartsWith(picture, "#intl(")) return PatternNumber(value, Inside(picture), intl.IntDecSep, intl.Int1000Sep);
  if (IsPlainPattern(picture)) return PatternNumber(value, picture, ".", ",");
  return TrimBlanks(FormatPicture(intl, value, picture));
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

NumberPicture::NumberPicture(const RegionalState& intl, const std::string& picture) : intl_(intl), picture_(picture) {
  std::string_view pattern;
  if (StartsWith(picture, "#intl(")) {
    pattern = Inside(picture);
    decSep_ = intl.IntDecSep;
    groupSep_ = intl.Int1000Sep;
  } else if (IsPlainPattern(picture)) {
    pattern = picture;
    decSep_ = ".";
    groupSep_ = ",";
  } else {
    return;
  }
  pattern_ = true;
  decimals_ = PatternDecimals(pattern);
  if (!PatternGroups(pattern)) groupSep_.clear();
  width_ = CharCount(std::string(pattern));
}

void NumberPicture::AppendTrimmed(std::string& out, double value) const {
  if (pattern_)
    AppendFixed(out, value, decimals_, decSep_, groupSep_);
  else
    out += FormatPictureTrimmed(intl_, value, picture_);
}

void NumberPicture::AppendPadded(std::string& out, double value) const {
  if (!pattern_) {
    out += FormatPicture(intl_, value, picture_);
    return;
  }
  // Written first and then moved right by the blanks it lacks.
  const std::size_t start = out.size();
  AppendFixed(out, value, decimals_, decSep_, groupSep_);
  std::size_t chars = 0;
  for (std::size_t i = start; i < out.size(); ++i) chars += (static_cast<unsigned char>(out[i]) & 0xC0) != 0x80;
  if (chars < width_) out.insert(start, width_ - chars, ' ');
}

}  // namespace kv
