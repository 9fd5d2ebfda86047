#pragma once
// Where a window goes so that all of it lies on the screen it opens on.

#include "platform/Platform.h"

namespace kv {

// `frame` is the window's outer rectangle (title bar and border included),
// `area` the free part of its screen. The window keeps its place when it
// lies within the area; otherwise it is moved just far enough to lie
// within it, and made no wider or taller than the area.
WindowRect FitWindowRect(const WindowRect& frame, const WindowRect& area);

}  // namespace kv
