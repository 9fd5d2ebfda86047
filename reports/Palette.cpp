/*
 * Maps the program's colour numbers to fixed RGB values, gives the Facts beige in 0 to 255
 * channels, and measures how far two colours stand apart in brightness. The lookup and the
 * contrast measure share only the Rgb type, so any two palette colours can be checked against each
 * other.
 */
#include "reports/Palette.h"

#include <algorithm>
#include <cmath>

namespace kv {

Rgb PaletteColour(int number) {
  switch (number) {
    case colour::kDarkText: return {0x1F, 0x29, 0x37};
    case colour::kChartBackground: return {0xFF, 0xFF, 0xFF};
    case colour::kInterest: return {0xA8, 0x32, 0x28};
    case colour::kPrincipal: return {0x2E, 0x7D, 0x32};
    case colour::kBalance: return {0x1A, 0x4E, 0x8A};
    case colour::kNoticeBackground: return {0x7A, 0x1F, 0x1F};
    case colour::kLabels: return {0x10, 0x20, 0x40};
    case colour::kFacts: return {0x3B, 0x2F, 0x2F};
    case colour::kWindow: return {0xED, 0xE6, 0xDE};
    case colour::kNoticeText: return {0xFF, 0xF4, 0xC2};
    default: return {0, 0, 0};
  }
}

Rgb FactsBeige() {
  return {static_cast<int>(std::lround(0.93 * 255)), static_cast<int>(std::lround(0.9 * 255)),
          static_cast<int>(std::lround(0.87 * 255))};
}

namespace {
// Turns a 0 to 255 channel into linear light: a straight scale near black, a power curve above it.
double Channel(int c) {
  const double s = c / 255.0;
  return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
}  // namespace

// The 0.05 keeps the ratio finite for black; black against white gives (1 + 0.05) / (0 + 0.05) =
// 21.
double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kv
