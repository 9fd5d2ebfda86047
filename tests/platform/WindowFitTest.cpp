#include <gtest/gtest.h>

#include "platform/WindowFit.h"

namespace kv {
namespace {

bool Same(const WindowRect& a, const WindowRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(WindowFit, KeepsWhatFitsMovesWhatStandsOutAndShrinksWhatIsTooLarge) {
  const WindowRect screen{0, 0, 640, 480};
  const WindowRect second{640, 0, 1920, 1080};  // a second screen to the right
  const struct {
    const char* what;
    WindowRect frame, area, fitted;
  } cases[] = {
      {"fits where it stands", {174, 20, 400, 300}, screen, {174, 20, 400, 300}},
      {"touches the edges", {0, 0, 640, 480}, screen, {0, 0, 640, 480}},
      {"right and bottom out", {174, 128, 560, 440}, screen, {80, 40, 560, 440}},
      {"left and top out", {-30, -5, 300, 200}, screen, {0, 0, 300, 200}},
      {"taller than the screen", {10, 0, 620, 550}, screen, {10, 0, 620, 480}},
      {"larger both ways", {-50, 100, 800, 600}, screen, {0, 0, 640, 480}},
      {"on the second screen", {700, 900, 400, 300}, second, {700, 780, 400, 300}},
      {"left of the second screen", {600, 10, 400, 300}, second, {640, 10, 400, 300}},
      {"an empty area", {10, 10, 100, 100}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const WindowRect got = FitWindowRect(c.frame, c.area);
    EXPECT_TRUE(Same(got, c.fitted)) << c.what << ": " << got.left << "," << got.top << " " << got.width << "x"
                                     << got.height;
  }
}

}  // namespace
}  // namespace kv
