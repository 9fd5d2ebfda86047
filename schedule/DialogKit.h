#pragma once
// What the schedule's dialogs share: a fixed-size beige dialog with controls
// named c<id> and placed in percent, the program's fonts, and reading a box
// when the user leaves it.

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/Outcome.h"
#include "core/State.h"
#include "schedule/Edits.h"
#include "shell/AccessibleNames.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class PercentLayout;

inline bool ExactDayMethod(const KvState& S) { return S.settings.ExactDayMode != DayCount::Days360; }

class DialogKit {
 public:
  // Sizes the dialog, titles it, colours it beige and sets Arial 10 scaled by FSM.
  DialogKit(QDialog* dialog, const KvState& S, const char* name, const QString& title, int width, int height);

  QLabel* Label(int id, const QString& text, double x, double y, double w = 0, double h = 0);
  QLineEdit* Box(int id, double x, double y, double w, double h = 0);
  QGroupBox* Group(int id, const QString& title, double x, double y, double w, double h);
  QRadioButton* Option(int id, const QString& text, QButtonGroup* group, double x, double y, double w = 0);
  // Buttons do not take the focus on a click, so that pressing one does not
  // count as leaving the box being typed in; Tab reaches them.
  QPushButton* Button(int id, const QString& text, double x, double y, double w, double h = 0);
  void Place(QWidget* w, double x, double y, double wd, double h);

  QWidget* Control(int id) const;
  QLineEdit* BoxOf(int id) const;
  QString Text(int id) const;

  QFont normal, bold, small;

 private:
  QDialog* dialog_;
  PercentLayout* layout_;
  std::map<int, QWidget*> controls_;
};

// Runs `read` when the user moves from `box` to another control of the
// dialog (Tab, a click) after changing its text; a message box taking the
// focus does not count.
void ReadWhenLeft(QLineEdit* box, std::function<void()> read);

// Puts the caret into a box and selects its text.
void FocusBox(QLineEdit* box);

// The box of a field the logic names (the edit window's and the edit
// dialogs' shared boxes); `unnamed` when it names none.
int EditBoxOf(EditField field, int unnamed);

// Shows what the logic has to tell: each message in a box, in order, after
// its beep.
void ShowMessages(Platform& P, const std::vector<Message>& messages);
// Shows an outcome's messages; true when it was accepted.
template <typename Field>
bool ShowOutcome(Platform& P, const Outcome<Field>& outcome) {
  ShowMessages(P, outcome.messages);
  return outcome.accepted();
}
// The logic's questions, asked in message boxes.
AskUser AskOn(Platform& P);

}  // namespace kv

namespace kv {

struct ScheduleSession;

// After an accepted edit: Update's outcome when the edit left one of the
// pending FillMode codes; nothing when no calculation was pending.
std::optional<Outcome<>> UpdateWhenPending(ScheduleSession& s, const std::vector<PendingCalc>& pending);

}  // namespace kv
