// "Lock/Unlock Rows", "Password request", "Password - Remove/Change/Retrieve"
// and the hidden password removal.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/ids/ScheduleControls.h"
#include "platform/qt/QtPlatform.h"
#include "schedule/CalcBridge.h"
#include "schedule/DialogKit.h"
#include "schedule/Locking.h"
#include "schedule/ScheduleDialogs.h"

namespace kv {

namespace {

// Passes the current protection state to the menu hook, so the password items match it after a
// dialog that may have changed it.
void PasswordItems(ScheduleSession& s) {
  if (s.hooks.passwordItems) s.hooks.passwordItems(PasswordProtected(s.S));
}

// Dialog that sets the last locked row or unlocks every row; it asks for the password number only
// when one is set.
class LockRowsDialog : public QDialog {
 public:
  LockRowsDialog(ScheduleSession& s, QWidget* parent)
      : QDialog(parent), s_(s), k_(this, s.S, "formLockRows", "Lock/Unlock Rows", 320, 360) {
    // A zero or negative FSM counts as 1, which avoids dividing by zero; a larger FSM shrinks the
    // font, e.g. FSM 1.5 gives 8 points.
    const double fsm = s.S.display.FSM > 0 ? s.S.display.FSM : 1;
    QFont groupFont("Arial");
    groupFont.setPointSizeF(12 / fsm);
    groupFont.setBold(true);
    k_.Group(kLockPresentGroup, "Present Setup ", 2, 2.5, 96, 32)->setFont(groupFont);
    QLabel* present = k_.Label(kLockPresentText, Q(LockStateText(s.S)), 6, 10, 90, 22);
    present->setWordWrap(true);
    present->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    k_.Group(kLockNewGroup, "New Setup ", 2, 38, 96, 44)->setFont(groupFont);
    auto* choice = new QButtonGroup(this);
    k_.Option(kLockRowsOption, "Lock rows 1 to ", choice, 6, 46)->setChecked(true);
    // LLR 0 means no row is locked and shows as an empty box; otherwise the box shows the row
    // number with no decimals.
    k_.Box(kLockLastRowBox, 50, 46, 27, 9)->setText(s.S.sched.LLR == 0 ? "" : Q(FixedText(s.S.sched.LLR, 0)));
    k_.Option(kLockUnlockAllOption, "Unlock all Rows.", choice, 6, 55);
    k_.Label(kLockPasswordCaption, "Password:", 6, 67);
    password_ = k_.Box(kLockPasswordBox, 42, 67, 35, 9);
    // The box itself never shows what is typed; the mask label shows one
    // asterisk per character.
    password_->setEchoMode(QLineEdit::NoEcho);
    // Without a password the box is disabled, and the mask label over it reads " Not Required".
    password_->setEnabled(PasswordProtected(s.S));
    mask_ = k_.Label(kLockPasswordMask, "", 43.5, 68, 32, 7);
    // The mask sits over the password box with a white background; mouse clicks pass through it to
    // the box underneath.
    mask_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mask_->setAutoFillBackground(true);
    QPalette white = mask_->palette();
    white.setColor(QPalette::Window, Qt::white);
    mask_->setPalette(white);
    if (PasswordProtected(s.S)) {
      mask_->hide();
      // With a password the mask stays hidden until the first keystroke, and each change of the
      // text redraws it through Mask.
      connect(password_, &QLineEdit::textChanged, this, [this](const QString& t) { Mask(t.size()); });
    } else {
      mask_->setText(" Not Required");
    }
    NameControls(this, {{kLockLastRowBox, 0, "Lock rows 1 to row"}, {kLockPasswordBox, kLockPasswordCaption}});
    auto* ok = k_.Button(kLockOk, "&OK", 10, 89, 35, 8);
    ok->setDefault(true);
    auto* cancel = k_.Button(kLockCancel, "&Cancel", 55, 89, 35, 8);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  }

  // The typed password is cleared when the dialog is destroyed, whether it was accepted or
  // cancelled.
  ~LockRowsDialog() override { password_->clear(); }

 private:
  // Shows one asterisk per character after a leading space, e.g. 4 characters give " ****". The
  // label is placed again and raised so that it stays above the box.
  void Mask(qsizetype characters) {
    mask_->setText(" " + QString(characters, QChar('*')));
    k_.Place(mask_, 44, 68.5, 30, 6);
    mask_->show();
    mask_->raise();
  }

  void Ok() {
    // Only the unlock-all option is read; if it is not checked, the rows are locked up to the
    // number in the box.
    const bool unlock = static_cast<QRadioButton*>(k_.Control(kLockUnlockAllOption))->isChecked();
    const Outcome<> locked = LockRowsProc(s_, unlock, S8(k_.Text(kLockLastRowBox)), S8(password_->text()));
    ShowMessages(s_.P, locked.messages);
    if (locked.accepted()) {
      password_->clear();
      accept();
      return;
    }
    // Clearing the box emits textChanged, which calls Mask(0) and shows the mask, so the mask is
    // hidden again afterwards. LockRowsProc refuses only for a wrong password, which can happen
    // only when one is set.
    password_->clear();
    mask_->hide();
    FocusBox(password_);
  }

  ScheduleSession& s_;
  DialogKit k_;
  QLineEdit* password_;
  QLabel* mask_;
};

// Dialog that collects a name, a question and its answer, used to set up a password number.
class PasswordRequestDialog : public QDialog {
 public:
  PasswordRequestDialog(ScheduleSession& s, QWidget* parent)
      : QDialog(parent), s_(s), k_(this, s.S, "formPwd", "Password request", 320, 360) {
    QLabel* intro =
        k_.Label(kPwdRequestIntro, "All information is required for retrieving a lost password.", 5, 3, 90, 14);
    intro->setFont(k_.bold);
    intro->setWordWrap(true);
    k_.Label(kPwdRequestNameCaption, "First and last name:", 5, 20);
    k_.Box(kPwdRequestNameBox, 5, 27, 90, 8);
    k_.Label(kPwdRequestQuestionCaption, "Question you can answer:", 5, 39);
    // The question box starts with a suggested question that the user may replace.
    k_.Box(kPwdRequestQuestionBox, 5, 46, 90, 8)->setText("Mothers maiden name?");
    k_.Label(kPwdRequestAnswerCaption, "Answer to your question:", 5, 58);
    k_.Box(kPwdRequestAnswerBox, 5, 65, 90, 8);
    auto* next = k_.Button(kPwdRequestNext, "&Next", 10, 86, 35, 8);
    next->setDefault(true);
    auto* cancel = k_.Button(kPwdRequestCancel, "&Cancel", 55, 86, 35, 8);
    connect(next, &QPushButton::clicked, this, [this] { Next(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    NameControls(this, {{kPwdRequestNameBox, kPwdRequestNameCaption},
                        {kPwdRequestQuestionBox, kPwdRequestQuestionCaption},
                        {kPwdRequestAnswerBox, kPwdRequestAnswerCaption}});
    k_.BoxOf(kPwdRequestNameBox)->setFocus();
  }

 private:
  void Next() {
    const std::string name = S8(k_.Text(kPwdRequestNameBox)), question = S8(k_.Text(kPwdRequestQuestionBox)),
                      answer = S8(k_.Text(kPwdRequestAnswerBox));
    // CreatePwdDiaProc trims and checks the three fields; when it accepts, its messages show the
    // new password number.
    const NewPassword made = CreatePwdDiaProc(s_.S, name, question, answer);
    ShowMessages(s_.P, made.messages);
    if (made.accepted()) {
      PasswordItems(s_);
      accept();
      return;
    }
    switch (made.focus) {
      case PwdField::Name: FocusBox(k_.BoxOf(kPwdRequestNameBox)); break;
      case PwdField::Question: FocusBox(k_.BoxOf(kPwdRequestQuestionBox)); break;
      case PwdField::Answer: FocusBox(k_.BoxOf(kPwdRequestAnswerBox)); break;
      case PwdField::None: reject(); break;  // it could not be stored; the user was told
    }
  }

  ScheduleSession& s_;
  DialogKit k_;
};

// Remove, change or retrieve after the answer to the user's own question;
// the hidden removal uses it with Remove only.
class PasswordAnswerDialog : public QDialog {
 public:
  // With removeOnly the Change and Retrieve options are hidden, leaving Remove checked, so this
  // path can only remove the password.
  PasswordAnswerDialog(ScheduleSession& s, QWidget* parent, bool removeOnly)
      : QDialog(parent),
        s_(s),
        removeOnly_(removeOnly),
        k_(this, s.S, "formPwdAnswer", "Password - Remove/Change/Retrieve", 320, 360) {
    QLabel* hello = k_.Label(kPwdAnswerHello, Q("Hello " + PasswordName(s.S)), 5, 3, 90, 8);
    hello->setFont(k_.bold);
    k_.Label(kPwdAnswerPrompt, "Please answer the following question. ", 5, 13, 90, 6);
    k_.Label(kPwdAnswerCaseNote, "(not case sensitive)", 5, 19, 90, 6);
    QLabel* question = k_.Label(kPwdAnswerQuestion, Q(PasswordQuestion(s.S)), 5, 28, 90, 8);
    question->setWordWrap(true);
    answer_ = k_.Box(kPwdAnswerBox, 5, 38, 90, 8);
    auto* actions = new QButtonGroup(this);
    k_.Option(kPwdAnswerRemoveOption, "&Remove Password.", actions, 8, 52)->setChecked(true);
    k_.Option(kPwdAnswerChangeOption, "&Change Password", actions, 8, 60);
    k_.Option(kPwdAnswerRetrieveOption, "Retrieve &Lost Password", actions, 8, 68);
    if (removeOnly) {
      k_.Control(kPwdAnswerChangeOption)->hide();
      k_.Control(kPwdAnswerRetrieveOption)->hide();
    }
    auto* ok = k_.Button(kPwdAnswerOk, "&OK", 10, 86, 35, 8);
    ok->setDefault(true);
    auto* cancel = k_.Button(kPwdAnswerCancel, "&Cancel", 55, 86, 35, 8);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The box answers the question shown over it.
    NameControls(this, {{kPwdAnswerBox, kPwdAnswerQuestion, "Answer to the question"}});
    answer_->setFocus();
  }

 private:
  // Reads whether the radio button with this control id is checked.
  bool Checked(int id) const { return static_cast<QRadioButton*>(k_.Control(id))->isChecked(); }

  void Ok() {
    const std::string answer = S8(answer_->text());
    Outcome<> checked;
    // The remove-only path shows no notice of its own when it succeeds; only a wrong answer
    // produces a message.
    if (removeOnly_) {
      checked = RemovePwdByAnswer(s_.S, answer);
    } else {
      // Remove is used when neither Change nor Retrieve is checked, which matches the option
      // checked at the start.
      const PwdAction action = Checked(kPwdAnswerChangeOption)     ? PwdAction::Change
                               : Checked(kPwdAnswerRetrieveOption) ? PwdAction::Retrieve
                                                                   : PwdAction::Remove;
      checked = RemoveChangeRetrieveLostPwdProc(s_.S, answer, action);
    }
    ShowMessages(s_.P, checked.messages);
    if (checked.accepted()) {
      PasswordItems(s_);
      accept();
      return;
    }
    // After a wrong answer the box is emptied and focused so the answer can be typed again.
    answer_->clear();
    FocusBox(answer_);
  }

  ScheduleSession& s_;
  bool removeOnly_;
  DialogKit k_;
  QLineEdit* answer_;
};

}  // namespace

// True only when LockRowsProc accepted the request and the dialog closed through OK.
bool RunLockRowsDialog(ScheduleSession& s, QWidget* parent) {
  LockRowsDialog d(s, parent);
  return d.exec() == QDialog::Accepted;
}

bool RunPasswordRequestDialog(ScheduleSession& s, QWidget* parent) {
  if (PasswordProtected(s.S)) return false;  // kItemCreatePassword is grayed then
  PasswordRequestDialog d(s, parent);
  return d.exec() == QDialog::Accepted;
}

// Opens only when a password is set; every accepted action refreshes the menu items through
// PasswordItems.
bool RunPasswordRemoveChangeRetrieveDialog(ScheduleSession& s, QWidget* parent) {
  if (!PasswordProtected(s.S)) return false;  // kItemChangePassword is grayed then
  PasswordAnswerDialog d(s, parent, false);
  return d.exec() == QDialog::Accepted;
}

bool RunHiddenPasswordRemoval(ScheduleSession& s, QWidget* parent) {
  // The user must answer Yes before anything else happens; No returns false without opening a
  // dialog.
  if (AskOn(s.P)(UndocumentedRemovalQuestion()) != kAnswerYes) return false;
  if (!PasswordProtected(s.S)) {
    // With no password set there is nothing to remove, so only the menu items are refreshed.
    PasswordItems(s);
    return false;
  }
  // Removing the protection still needs proof of ownership: the answer.
  PasswordAnswerDialog d(s, parent, true);
  return d.exec() == QDialog::Accepted;
}

}  // namespace kv
