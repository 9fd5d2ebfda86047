#pragma once
// The program's colours, looked up by the colour numbers the windows and
// charts are described with. Text colours are chosen to stay readable on the
// backgrounds they are drawn on.

namespace kv {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// Colour numbers in use.
namespace colour {
constexpr int kDarkText = 1;
constexpr int kChartBackground = 2;  // also the background of report grids
constexpr int kInterest = 4;
constexpr int kPrincipal = 5;
constexpr int kBalance = 6;
constexpr int kNoticeBackground = 9;
constexpr int kLabels = 10;
constexpr int kFacts = 12;
constexpr int kWindow = 17;
constexpr int kNoticeText = 29;
}  // namespace colour

// The colour of a colour number; black for a number the program does not use.
Rgb PaletteColour(int number);

// The beige of the Chart and Facts pie (red, green, blue 0.93, 0.9, 0.87).
Rgb FactsBeige();

// Contrast ratio of two colours by relative luminance (1 to 21).
double ContrastRatio(Rgb a, Rgb b);

}  // namespace kv
