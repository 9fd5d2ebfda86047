/*
 * Provides the pieces shared by the schedule dialogs. DialogKit sets up a modal, fixed-size dialog
 * and creates each control as a child of that dialog. Each control is named c<id>, recorded under
 * its id in controls_, and handed to a PercentLayout for placement. Control, BoxOf and Text later
 * find controls through that map. A LeaveReader event filter on a line edit runs a callback when
 * the user leaves the box after typing in it. Free helpers focus a box, map a logic field to a box
 * id, show message lists and questions through Platform, and run Update when an edit left a
 * pending FillMode.
 */
#include "schedule/DialogKit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/ids/ScheduleControls.h"
#include "shell/PercentLayout.h"

namespace kv {

namespace {

// The object name given to every control, e.g. id 42 gives "c42". Lookups by id go through
// controls_, not through this name.
QString IdName(int id) { return QString("c%1").arg(id); }

// An event filter owned by its box, so it is deleted together with the box and needs no other
// owner.
class LeaveReader : public QObject {
 public:
  // The box is both the parent and the watched object, so the filter lives exactly as long as the
  // events it reads.
  LeaveReader(QLineEdit* box, std::function<void()> read) : QObject(box), box_(box), read_(std::move(read)) {
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A box being destroyed loses the focus too; it is no longer a QLineEdit
    // then (qobject_cast says so), and its dialog is going: nothing is read.
    if (watched == box_ && event->type() == QEvent::FocusOut && !busy_ && qobject_cast<QLineEdit*>(watched)) {
      // The cast rests on the FocusOut check above, since Qt delivers that event as a QFocusEvent.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Only Tab, Backtab, a click or OtherFocusReason count as leaving. ActiveWindowFocusReason
      // and PopupFocusReason do not, so a message box or another window taking the focus reads
      // nothing.
      const bool left = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                        reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
      // isModified is set by typing and reset by setText, so text filled in by code never triggers
      // a read. It is cleared before the read, so leaving again without typing does not read the
      // same text twice.
      if (left && box_->isModified()) {
        box_->setModified(false);
        // read_ may show message boxes and call FocusBox, which can move the focus and send this
        // box another FocusOut while read_ is still running. busy_ makes that nested event do
        // nothing.
        busy_ = true;
        read_();
        busy_ = false;
      }
    }
    // Never swallows the event, so the line edit still handles its own focus-out.
    return QObject::eventFilter(watched, event);
  }

 private:
  QLineEdit* box_;
  std::function<void()> read_;
  bool busy_ = false;
};

}  // namespace

// A non-positive FSM falls back to 1, which avoids a division by zero. For example, FSM 1.25 gives
// normal and bold at 8 pt and small at 6.4 pt.
DialogKit::DialogKit(QDialog* dialog, const KvState& S, const char* name, const QString& title, int width, int height)
    : dialog_(dialog), layout_(new PercentLayout(dialog)) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  dialog->setModal(true);
  dialog->setFixedSize(width, height);
  dialog->setAutoFillBackground(true);
  QPalette pal = dialog->palette();
  pal.setColor(QPalette::Window, QColor::fromRgbF(0.93f, 0.90f, 0.87f));
  dialog->setPalette(pal);
  const double fsm = S.display.FSM > 0 ? S.display.FSM : 1;
  normal = QFont("Arial");
  normal.setPointSizeF(10 / fsm);
  bold = normal;
  bold.setBold(true);
  small = QFont("Arial");
  small.setPointSizeF(8 / fsm);
  dialog->setFont(normal);
}

void DialogKit::Place(QWidget* w, double x, double y, double wd, double h) { layout_->Place(w, x, y, wd, h); }

// Reusing an id replaces the map entry. The older widget stays in the dialog but can no longer be
// found by id.
QLabel* DialogKit::Label(int id, const QString& text, double x, double y, double w, double h) {
  auto* l = new QLabel(text, dialog_);
  l->setObjectName(IdName(id));
  // Names, questions and footnotes come from the user: never rich text.
  l->setTextFormat(Qt::PlainText);
  controls_[id] = l;
  Place(l, x, y, w, h);
  return l;
}

QLineEdit* DialogKit::Box(int id, double x, double y, double w, double h) {
  auto* e = new QLineEdit(dialog_);
  e->setObjectName(IdName(id));
  controls_[id] = e;
  Place(e, x, y, w, h);
  return e;
}

QGroupBox* DialogKit::Group(int id, const QString& title, double x, double y, double w, double h) {
  auto* g = new QGroupBox(title, dialog_);
  g->setObjectName(IdName(id));
  controls_[id] = g;
  Place(g, x, y, w, h);
  // Puts the group beneath its sibling widgets, so controls drawn over its area stay visible and
  // clickable.
  g->lower();
  return g;
}

QRadioButton* DialogKit::Option(int id, const QString& text, QButtonGroup* group, double x, double y, double w) {
  auto* r = new QRadioButton(text, dialog_);
  r->setObjectName(IdName(id));
  // The button's id in the group equals its control id, so QButtonGroup::idToggled reports the
  // same ids that controls_ uses.
  group->addButton(r, id);
  controls_[id] = r;
  Place(r, x, y, w, 0);
  return r;
}

QPushButton* DialogKit::Button(int id, const QString& text, double x, double y, double w, double h) {
  auto* b = new QPushButton(text, dialog_);
  b->setObjectName(IdName(id));
  // With TabFocus only, a click leaves the focus in the box being typed in, so LeaveReader does
  // not fire before the button's own handler reads the boxes.
  b->setFocusPolicy(Qt::TabFocus);
  // Enter presses the button Tab has reached (and shows it), the dialog's
  // default button elsewhere.
  b->setAutoDefault(true);
  controls_[id] = b;
  Place(b, x, y, w, h);
  return b;
}

// Returns nullptr for an id that no builder method has created.
QWidget* DialogKit::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

// Null both when the id is unknown and when its control is not a QLineEdit, such as a label.
QLineEdit* DialogKit::BoxOf(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }

// An empty string when the id has no line edit behind it.
QString DialogKit::Text(int id) const {
  QLineEdit* b = BoxOf(id);
  return b ? b->text() : QString();
}

// The reader is parented to the box, so nothing else has to delete it. Calling this twice on one
// box installs two readers, and both run.
void ReadWhenLeft(QLineEdit* box, std::function<void()> read) { new LeaveReader(box, std::move(read)); }

void FocusBox(QLineEdit* box) {
  if (!box) return;
  // selectAll lets the next keystroke replace the rejected entry.
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

// AmountOrRate maps to kEditAmountBox, DateOrRow to kEditDateBox, and None to `unnamed`. The edit
// dialogs pass kEditAmountBox as `unnamed`, the edit window kEditDateBox.
int EditBoxOf(EditField field, int unnamed) {
  switch (field) {
    case EditField::AmountOrRate: return kEditAmountBox;
    case EditField::DateOrRow: return kEditDateBox;
    case EditField::None: break;
  }
  return unnamed;
}

// The buttons pressed in each box are ignored here. An empty list shows nothing.
void ShowMessages(Platform& P, const std::vector<Message>& messages) {
  for (const Message& m : messages) {
    if (m.beep) P.Beep();
    P.MessageBox(m.text, m.caption, m.buttons, m.icon);
  }
}

// P is captured by reference, so the returned AskUser must not be called after P is gone.
AskUser AskOn(Platform& P) {
  return [&P](const Message& q) { return P.MessageBox(q.text, q.caption, q.buttons, q.icon); };
}

}  // namespace kv

#include "schedule/Schedule.h"

namespace kv {

// FillMode is compared with each pending code in turn, and the first match runs Update. For
// example, pending {OnePayment, RowsChanged} with FillMode Cancelled gives nullopt. Repeated codes
// change nothing.
std::optional<Outcome<>> UpdateWhenPending(ScheduleSession& s, const std::vector<PendingCalc>& pending) {
  for (PendingCalc mode : pending)
    if (s.S.sched.FillMode == mode) return Update(s);
  return std::nullopt;
}

}  // namespace kv
