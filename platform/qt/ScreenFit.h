#pragma once
// Every window and dialog of the program lies on the screen it opens on: one
// that stands out is moved, one larger than the screen is made smaller (a
// dialog of fixed size shrinks with the controls placed in percent of it).
// Places that fit are kept.

class QWidget;

namespace kv {

// Watches every window of the application as it is shown; once is enough.
void InstallScreenFit();

// Fits one window now. `keepCentring`: a dialog that Qt is about to centre
// on its parent only gets its size fitted (Qt keeps the centred place on
// the screen). True when it was moved or made smaller.
bool FitToScreen(QWidget* window, bool keepCentring = false);

}  // namespace kv
