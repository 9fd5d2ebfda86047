#pragma once
// Window tests on screens of given sizes: the offscreen platform configured
// with them before the application starts.

#include <string>
#include <vector>

namespace kv::test {

struct ScreenSpec {
  int x, y, width, height;
};

// Writes the offscreen platform's configuration with these screens (each
// window framed, as a window manager would) and selects it through
// QT_QPA_PLATFORM. Call before the QApplication is made; returns the file,
// which can go once it is.
std::string UseOffscreenScreens(const std::vector<ScreenSpec>& screens);

}  // namespace kv::test
