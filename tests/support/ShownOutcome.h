#pragma once
// Outcomes of the logic shown on a scripted platform the way the windows show
// them (the beep, then the box), so that a test reads the messages where the
// user would have seen them.

#include "core/Outcome.h"
#include "platform/ScriptedPlatform.h"

namespace kv::test {

inline int Show(ScriptedPlatform& P, const Message& m) {
  if (m.beep) P.Beep();
  return P.MessageBox(m.text, m.caption, m.buttons, m.icon, 0);
}

template <typename Field>
Outcome<Field> Show(ScriptedPlatform& P, Outcome<Field> outcome) {
  for (const Message& m : outcome.messages) Show(P, m);
  return outcome;
}

// The logic's questions, answered from the platform's queue of answers.
inline AskUser Asker(ScriptedPlatform& P) {
  return [&P](const Message& question) { return Show(P, question); };
}

}  // namespace kv::test
