// "Add Footnote" and the footnote list's selection and deletion.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DatePicture.h"
#include "core/ids/ScheduleControls.h"
#include "platform/qt/QtPlatform.h"
#include "schedule/DialogKit.h"
#include "schedule/ScheduleDialogs.h"

namespace kv {

namespace {

// Modal dialog that passes the typed date and text to AddFootnoteProc, then records in changed
// whether the schedule's notes differ afterwards.
class AddFootnoteDialog : public QDialog {
 public:
  AddFootnoteDialog(ScheduleSession& s, QWidget* parent)
      : QDialog(parent), s_(s), k_(this, s.S, "formAddFN", "Add Footnote", 400, 220) {
    k_.Group(kFootnoteFrame, "", 1, 2, 98, 96);
    k_.Label(kFootnoteDateHint, Q(s.S.intl.DateFmtStr), 30, 5);
    k_.Label(kFootnoteDateCaption, "Footnote for:", 4, 18);
    QLineEdit* date = k_.Box(kFootnoteDateBox, 29, 17, 26);
    // Prefilled with today's date in the international format; the hint label above shows the
    // expected date pattern.
    date->setText(Q(FormatDatePicture(s.P.Today(), s.S.intl.IntDateFmt)));
    k_.Label(kFootnoteTextCaption, "Footnote text", 4, 40);
    k_.Box(kFootnoteTextBox, 4, 50, 92);
    auto* update = k_.Button(kFootnoteUpdate, "&Update Amort. Sched.", 6, 73, 40);
    update->setDefault(true);
    auto* cancel = k_.Button(kFootnoteCancel, "&Cancel", 54, 73, 40);
    connect(update, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The date is checked when focus leaves the box, so a bad date is reported before Update is
    // pressed and focus goes back to the box.
    ReadWhenLeft(date, [this, date] {
      const Outcome<> read = ValidDateEntry(s_.S, S8(date->text()));
      ShowMessages(s_.P, read.messages);
      if (!read.accepted()) FocusBox(date);
    });
    NameControls(this, {{kFootnoteDateBox, kFootnoteDateCaption}, {kFootnoteTextBox, kFootnoteTextCaption}});
    k_.BoxOf(kFootnoteTextBox)->setFocus();
  }

  // Set only by an accepted Ok; stays false after Cancel or after an add that leaves the notes as
  // they were.
  bool changed = false;

 private:
  void Ok() {
    const Texts notes = s_.S.sched.Notes;
    const Outcome<> added = AddFootnoteProc(s_, S8(k_.Text(kFootnoteDateBox)), S8(k_.Text(kFootnoteTextBox)));
    ShowMessages(s_.P, added.messages);
    if (!added.accepted()) {
      // Every refusal returns focus to the date box, even one about the text.
      FocusBox(k_.BoxOf(kFootnoteDateBox));
      return;
    }
    changed = s_.S.sched.Notes != notes;
    accept();
  }

  ScheduleSession& s_;
  DialogKit k_;
};

}  // namespace

bool RunAddFootnoteDialog(ScheduleSession& s, QWidget* parent) {
  AddFootnoteDialog d(s, parent);
  d.exec();
  return d.changed;
}

// The index is 1-based: with 3 footnote lines, 3 selects the third and 0 or 4 clears the selection
// to 0. It beeps on every call, and the hook runs only when a line is selected.
bool SelectFootnote(ScheduleSession& s, long index) {
  s.P.Beep();
  const long lines = static_cast<long>(FootnoteLines(s.S).size());
  s.S.sched.FootnoteSelected = index >= 1 && index <= lines ? static_cast<double>(index) : 0;
  const bool selected = s.S.sched.FootnoteSelected > 0;
  if (selected && s.hooks.deleteFootnoteItem) s.hooks.deleteFootnoteItem(true);
  return selected;
}

bool DeleteSelectedFootnote(ScheduleSession& s) {
  // The stored selection is cleared whatever happens. The list is refreshed only after a deletion,
  // but the delete item is always turned off.
  const bool deleted = DeleteFootnote(s.S, static_cast<long>(s.S.sched.FootnoteSelected));
  s.S.sched.FootnoteSelected = 0;
  if (deleted && s.hooks.footnoteList) s.hooks.footnoteList();
  if (s.hooks.deleteFootnoteItem) s.hooks.deleteFootnoteItem(false);
  return deleted;
}

}  // namespace kv
