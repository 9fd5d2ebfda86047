#pragma once
// What a piece of logic did, for whoever shows it: accepted or not, and the
// message the user is to see. The logic fills it and shows nothing; a window
// shows the message in a box and moves the focus, the command line prints it
// and turns the kind into its exit status.

#include <string>
#include <utility>

#include "platform/Platform.h"

namespace kv {

enum class OutcomeKind {
  Accepted,   // done; a message, if any, is a notice
  BadInput,   // an entry is not valid: nothing was changed
  Refused,    // the entries are valid but the action is not allowed: nothing was changed
  FileError,  // a file could not be read or written
};

// One message box as the user is to see it; an empty text shows nothing.
struct Message {
  std::string text;
  std::string caption;
  MsgIcon icon = kIconNone;
  MsgButtons buttons = kButtonsOk;

  bool empty() const { return text.empty(); }
};

// For logic that sends the focus nowhere.
enum class NoField { None };

// `Field` names the entries of the logic's own form; the window that shows the
// outcome maps the one in `focus` to its control.
template <typename Field = NoField>
struct Outcome {
  OutcomeKind kind = OutcomeKind::Accepted;
  Message message;
  Field focus{};

  bool accepted() const { return kind == OutcomeKind::Accepted; }

  static Outcome Accept(Message notice = {}) { return {OutcomeKind::Accepted, std::move(notice), Field{}}; }
  static Outcome Fail(OutcomeKind kind, Message message, Field focus = Field{}) {
    return {kind, std::move(message), focus};
  }
};

}  // namespace kv
