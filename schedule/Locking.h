#pragma once
// Row locks and the password that protects locking and unlocking.
//
// The password record (SPwdStr, elements 1..5, kept in kv.cfg) holds the
// user's name and question scrambled (they are shown back), the answer and
// the password number as salted slow hashes (they are only ever compared),
// and the state letter "K" (unprotected) or "V" (protected). Beside it
// (SealedPwdNumber, its own kv.cfg entry) the number is kept sealed with a
// key derived from the answer, so that the owner can retrieve it; records
// from before have no sealed number.

#include <string>

#include "core/Outcome.h"
#include "schedule/Schedule.h"

namespace kv {

bool PasswordProtected(const KvState& S);
// False when the record holds a hash of another cost than the program's own:
// it was not written by this program (tampered or damaged) and is not used.
bool PasswordRecordSound(const KvState& S);
// Name and question as the user typed them.
std::string PasswordName(const KvState& S);
std::string PasswordQuestion(const KvState& S);

// The dialog's present-state text and the schedule window's status bar text.
std::string LockStateText(const KvState& S);
std::string StatusBarText(const KvState& S);

// OK of the Lock/Unlock Rows dialog. `lockTo` is the text of the row box.
// Accepted: LLR changed, undo snapshot taken; refused with "Incorrect
// password.".
Outcome<> LockRowsProc(ScheduleSession& s, bool unlockAll, const std::string& lockTo, const std::string& password);

// A new four-digit password number from a cryptographic random source.
std::string PwdGen();

// The first entry of the password request dialog that is missing (a name of
// fewer than two characters, an empty question or answer), or None.
enum class PwdField { None, Name, Question, Answer };
PwdField MissingPwdField(const std::string& name, const std::string& question, const std::string& answer);

// Next of the password request dialog: accepted with the "Please remember!"
// notice and the new number, or refused with the message about the missing
// entry (focus) or about a number that could not be made; nothing is stored then.
struct NewPassword : Outcome<PwdField> {
  std::string number;  // "" unless accepted
};
NewPassword CreatePwdDiaProc(KvState& S, const std::string& name, const std::string& question,
                             const std::string& answer);

enum class PwdAction { Remove, Change, Retrieve };
// OK of the Remove/Change/Retrieve dialog. Change issues a new number;
// Retrieve tells the one the user has, opened with the answer (a record
// without a sealed number gets a new one, and the message says so).
// Accepted, with the message that tells the result, when the answer was
// right; refused with "The answer is not correct!" otherwise.
Outcome<> RemoveChangeRetrieveLostPwdProc(KvState& S, const std::string& answer, PwdAction action);

// The hidden removal: asks the Yes/No question (Cancelled on No), then checks
// the answer as Remove does.
Outcome<> UndocumentedPwdRemovalProc(KvState& S, const AskUser& ask, const std::string& answer);
// Its two steps, for a window that asks for the answer after the Yes: the
// question, and the removal when the answer is right.
Message UndocumentedRemovalQuestion();
Outcome<> RemovePwdByAnswer(KvState& S, const std::string& answer);

// Checks an answer or a number against the record (trimmed; the answer in capitals).
bool AnswerMatches(const KvState& S, const std::string& answer);
bool PasswordMatches(const KvState& S, const std::string& number);

}  // namespace kv
