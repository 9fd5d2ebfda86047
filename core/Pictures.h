#pragma once
// Numbers and dates to text after a display picture, in the user's regional
// notation:
//   "$Intl(20)", "$Intl(16)"   money: currency symbol, grouping, two decimals,
//                              right-aligned in 20 (16) characters; the
//                              symbol and the minus sign stand where the
//                              region's pattern puts them ("-$12.00",
//                              "-12,00 €")
//   "_$P(-2)"                  money with symbol and two decimals, no blanks
//   "#Intl(,###.##)"           regional number; "," turns grouping on, the
//                              "#" after "." give the decimals; right-aligned
//                              in the pattern's width (either letter case)
//   "###.##", "####"           the same with a full stop and no grouping
//   "P(0)" .. "P(-3)"          0 to 3 decimals, full stop, no blanks
//   "D(m1/d1/y2)"              the value is a day number (see DatePicture.h)
// Texts are UTF-8; separators and symbols may be several bytes long.

#include <string>

#include "core/State.h"

namespace kv {

std::string FormatPicture(const RegionalState& intl, double value, const std::string& picture);
std::string FormatPicture(const KvState& S, double value, const std::string& picture);
// TrimBlanks(FormatPicture(...)), made without the filling blanks in the
// first place (tables written as files format every cell).
std::string FormatPictureTrimmed(const RegionalState& intl, double value, const std::string& picture);

// A picture read once, for tables that format every cell: the texts of
// FormatPicture (padded) and FormatPictureTrimmed, appended without a text
// of their own. Holds `intl` by reference.
class NumberPicture {
 public:
  NumberPicture(const RegionalState& intl, const std::string& picture);
  void AppendPadded(std::string& out, double value) const;
  void AppendTrimmed(std::string& out, double value) const;

 private:
  const RegionalState& intl_;
  std::string picture_;
  bool pattern_ = false;  // a "#" pattern, with or without Intl
  int decimals_ = 0;
  std::string decSep_, groupSep_;
  std::size_t width_ = 0;
};

// Text without blanks at either end (money texts that go inside a sentence).
std::string TrimBlanks(const std::string& text);

}  // namespace kv
