#include "platform/WindowFit.h"

#include <algorithm>

namespace kv {

namespace {

// One axis: a span of `size` at `start` within the span of `room` at `from`.
void FitSpan(int& start, int& size, int from, int room) {
  size = std::min(size, std::max(room, 0));
  start = std::clamp(start, from, from + std::max(room, 0) - size);
}

}  // namespace

WindowRect FitWindowRect(const WindowRect& frame, const WindowRect& area) {
  WindowRect r = frame;
  FitSpan(r.left, r.width, area.left, area.width);
  FitSpan(r.top, r.height, area.top, area.height);
  return r;
}

}  // namespace kv
