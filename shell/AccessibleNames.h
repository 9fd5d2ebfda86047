#pragma once
// What a screen reader says a control is. A control with a label shown
// beside it is named by that label (the label becomes its buddy, so the name
// follows the label when its text changes); one without is given a name of
// its own. Buttons, options and check boxes say their captions by themselves.

#include <initializer_list>

class QWidget;

namespace kv {

struct ControlName {
  int id;                      // the control, object name c<id>
  int caption = 0;             // the label c<caption> that says what it holds; 0 for none
  const char* name = nullptr;  // the name where no label says it
};

// Names the controls of `window` found by their ids; ids the window does not
// have are passed over (a window shows some controls only in some modes).
void NameControls(QWidget* window, std::initializer_list<ControlName> names);

// Sets the order in which Tab visits the controls c<id> of `window`, where
// the order they were made in is not the order they are seen in.
void TabOrder(QWidget* window, std::initializer_list<int> ids);

}  // namespace kv
