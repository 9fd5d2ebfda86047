#pragma once
// What a piece of logic did, for whoever shows it: accepted or not, and the
// messages the user is to see. The logic fills it and shows nothing; a window
// shows the messages in boxes, in order, and moves the focus; the command line
// prints them and turns the kind into its exit status.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace kv {

enum class OutcomeKind {
  Accepted,   // done; messages, if any, are notices
  BadInput,   // an entry is not valid: nothing was changed
  Refused,    // the entries are valid but the action is not allowed: nothing was changed
  FileError,  // a file could not be read or written
  Cancelled,  // the user chose not to go on (a dialog cancelled): nothing was changed
};

// One message box as the user is to see it.
struct Message {
  std::string text;
  std::string caption;
  MsgIcon icon = kIconNone;
  MsgButtons buttons = kButtonsOk;
  bool beep = false;  // the beep that goes before the box

  bool empty() const { return text.empty(); }
};

// For logic that sends the focus nowhere.
enum class NoField { None };

// `Field` names the entries of the logic's own form; the window that shows the
// outcome maps the one in `focus` to its control.
template <typename Field = NoField>
struct Outcome {
  OutcomeKind kind = OutcomeKind::Accepted;
  std::vector<Message> messages;
  Field focus{};

  bool accepted() const { return kind == OutcomeKind::Accepted; }

  // Records a refusal: the first one names the kind, the first that names a
  // field gets the focus, and every one adds its message (one press may find
  // several faults).
  void Refuse(OutcomeKind why, Message message, Field field = Field{}) {
    if (accepted()) kind = why;
    if (focus == Field{}) focus = field;
    messages.push_back(std::move(message));
  }
  void Notice(Message message) { messages.push_back(std::move(message)); }

  // What a later step added: its messages, and its kind when it failed first.
  template <typename Other>
  void Append(const Outcome<Other>& later) {
    messages.insert(messages.end(), later.messages.begin(), later.messages.end());
    if (accepted()) kind = later.kind;
  }
};

// A question the logic asks in the middle of its work (a message with Yes/No
// buttons); the answer is a MsgAnswer.
using AskUser = std::function<int(const Message& question)>;

}  // namespace kv
