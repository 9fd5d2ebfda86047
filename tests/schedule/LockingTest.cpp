/*
 * Tests row locking and the schedule's password record on a two-year loan. Each test may protect
 * the schedule with a name, question and answer. It then calls the locking and password procs and
 * checks three things: the messages, the locked-row count LLR, and the SPwdStr record. Outcomes go
 * through the fixture's Keep before LastMessage or told is read. Several tests tamper with copies
 * of the record, its hashes or the sealed number, and expect the damaged or mismatched entry to be
 * refused. One test caps the address space so that hashing cannot get its memory.
 */
#include <sys/resource.h>

#include <cstring>
#include <fstream>

#include "schedule/Locking.h"
#include "shell/Config.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

// Fixture whose constructor builds the same schedule for every test, so row counts and numbers are
// comparable across tests.
class LockingTest : public ScheduleTest {
 protected:
  // Only the term differs from the default Loan: two years of monthly payments give 24 rows,
  // enough to lock 12 of them.
  LockingTest() {
    Loan l;
    l.years = 2;
    Build(l);
  }
  // Protects the schedule with a padded name and answer and checks that the issued number has four
  // characters. The padding lets later tests see that the name is stored trimmed and that the
  // answer still matches without the blanks.
  std::string Protect() {
    const std::string number = Keep(CreatePwdDiaProc(S, "  Ann Lee ", "Mothers maiden name?", " Smith ")).number;
    EXPECT_EQ(number.size(), 4u);
    return number;
  }
};

// With no password set, an empty password is enough to lock or unlock rows, and locking drops the
// pending undo.
TEST_F(LockingTest, LockingWithoutPasswordResetsUndo) {
  Keep(SeriesOfPaymentsProc(session, {"900", "5", ""}));
  UpdateIfAccepted();
  EXPECT_EQ(S.sched.UndoCapability, UndoState::EditsToUndo);
  // False means lock; the rows text "12 rows" is read as 12, as LLR then shows.
  EXPECT_TRUE(Keep(LockRowsProc(session, false, "12 rows", "")).accepted());
  EXPECT_EQ(S.sched.LLR, 12);
  EXPECT_EQ(S.sched.UndoCapability, UndoState::NothingToUndo);
  EXPECT_EQ(StatusBarText(S),
            "Rows 1 to 12 are locked. Date, Interest and Payment fields can be edited in subsequent rows.");
  // The lock-state text differs from the status bar in its capitals and its line break, so both
  // are checked separately.
  EXPECT_EQ(LockStateText(S),
            "Rows 1 to 12 are locked. \r\nDate, interest and payment fields can only be edited in subsequent rows");
  // True unlocks: LLR returns to 0 and the status bar again offers every row for editing.
  EXPECT_TRUE(Keep(LockRowsProc(session, true, "12", "")).accepted());
  EXPECT_EQ(S.sched.LLR, 0);
  EXPECT_EQ(StatusBarText(S),
            "Date, Pct.Int and Payment cells can be edited. Double click a cell for multiple changes.");
}

TEST_F(LockingTest, PasswordRecordHoldsNoSecretInTheClear) {
  const std::string number = Protect();
  EXPECT_TRUE(PasswordProtected(S));
  EXPECT_EQ(PasswordName(S), "Ann Lee");
  EXPECT_EQ(PasswordQuestion(S), "Mothers maiden name?");
  EXPECT_EQ(LastMessage().text, "Your Password Number is:\r\n\n" + number +
                                    "\r\n\nPlease write it down in a safe place before you click on the OK "
                                    "button.");
  // As read here, element 1 holds the name, 2 the question, 3 the answer hash, 4 a marker ("V"
  // while protected, "K" after removal) and 5 the number hash.
  const Texts& rec = S.sched.SPwdStr;
  EXPECT_EQ(rec[3].rfind("$argon2", 0), 0u);  // slow salted hashes
  EXPECT_EQ(rec[5].rfind("$argon2", 0), 0u);
  // Neither the answer in capitals nor any part of the name or question appears in clear text in
  // the record.
  EXPECT_EQ(rec[3].find("SMITH"), std::string::npos);
  EXPECT_EQ(rec[1].find("Ann"), std::string::npos);
  EXPECT_EQ(rec[2].find("maiden"), std::string::npos);
  EXPECT_EQ(rec[4], "V");
  // A second record of the same secrets differs: the hashes are salted.
  KvState other = S;
  CreatePwdDiaProc(other, "Ann Lee", "Mothers maiden name?", "Smith");
  EXPECT_NE(other.sched.SPwdStr[3], rec[3]);

  // The wrong number is chosen to differ from the issued one in every case: 0000, or 1111 when
  // 0000 was issued.
  EXPECT_FALSE(Keep(LockRowsProc(session, false, "3", number == "0000" ? "1111" : "0000")).accepted());
  EXPECT_EQ(LastMessage().text, "Incorrect password.");
  EXPECT_EQ(LastMessage().caption, "Error");
  EXPECT_EQ(LastMessage().icon, kIconStop);
  EXPECT_EQ(S.sched.LLR, 0);
  // Only the issued number locks rows, here the first three.
  EXPECT_TRUE(Keep(LockRowsProc(session, false, "3", number)).accepted());
  EXPECT_EQ(S.sched.LLR, 3);
}

// A hash of another cost than the program's own was not written by it: the
// record counts as damaged, and no such hash is verified (a raised cost would
// make every check take minutes; a hang here means it was).
TEST_F(LockingTest, HashOfAnotherCostMarksTheRecordDamaged) {
  // A record without a password also counts as sound.
  EXPECT_TRUE(PasswordRecordSound(S));  // unprotected
  const std::string number = Protect();
  EXPECT_TRUE(PasswordRecordSound(S));
  const Texts sound = S.sched.SPwdStr;
  const struct {
    std::size_t element;
    const char* from;
    const char* to;
  } cases[] = {{5, ",t=2,", ",t=200000,"}, {5, "m=65536,", "m=4194304,"}, {3, ",t=2,", ",t=3,"}, {3, ",t=2,", ",t=1,"}};
  for (const auto& c : cases) {
    // Each case starts again from the sound record, so only one parameter differs at a time.
    S.sched.SPwdStr = sound;
    std::string& hash = S.sched.SPwdStr[c.element];
    const std::size_t at = hash.find(c.from);
    // Stops the case if the hash lacks the expected parameter text, which would otherwise test an
    // unchanged hash.
    ASSERT_NE(at, std::string::npos) << hash;
    hash.replace(at, std::strlen(c.from), c.to);
    EXPECT_FALSE(PasswordRecordSound(S)) << hash;
    // The match on the altered element also fails: the number is tried against element 5, the
    // answer against element 3.
    EXPECT_FALSE(c.element == 5 ? PasswordMatches(S, number) : AnswerMatches(S, "Smith")) << hash;
  }
  // Restoring the sound record makes the issued number match again.
  S.sched.SPwdStr = sound;
  EXPECT_TRUE(PasswordMatches(S, number));
}

// Each case leaves one entry short: a one-letter name, a question of blanks only, or an empty
// answer. Each expects BadInput, no number, focus on that field, one stop-icon error and a record
// that stays unprotected.
TEST_F(LockingTest, MissingEntriesStoreNothing) {
  const struct {
    const char *name, *question, *answer, *text;
    PwdField focus;
  } cases[] = {
      {"A", "q", "a", "Please enter a longer name", PwdField::Name},
      {"Ann", " ", "a", "It is important to enter a question.\r\nThis makes recovery of lost passwords possible.",
       PwdField::Question},
      {"Ann", "q", "", "Please answer your question.\r\nThis is required for recovery of lost passwords.",
       PwdField::Answer},
  };
  for (const auto& c : cases) {
    // The outcome is read directly rather than through Keep, so its own message list is checked.
    const NewPassword made = CreatePwdDiaProc(S, c.name, c.question, c.answer);
    EXPECT_EQ(made.kind, OutcomeKind::BadInput);
    EXPECT_EQ(made.number, "");
    EXPECT_EQ(made.focus, c.focus);
    ASSERT_EQ(made.messages.size(), 1u);
    EXPECT_EQ(made.messages[0].text, c.text);
    EXPECT_EQ(made.messages[0].caption, "Error");
    EXPECT_EQ(made.messages[0].icon, kIconStop);
    EXPECT_FALSE(PasswordProtected(S));
  }
}

TEST_F(LockingTest, AnswerUnlocksRemoveChangeAndRetrieve) {
  const std::string first = Protect();
  // A wrong answer refuses removal and leaves the password in place.
  EXPECT_FALSE(Keep(RemoveChangeRetrieveLostPwdProc(S, "Jones", PwdAction::Remove)).accepted());
  EXPECT_EQ(LastMessage().text, "The answer is not correct!\r\n\nPlease re-enter your answer.");
  EXPECT_TRUE(PasswordProtected(S));

  // Retrieval, with other capitals and blanks, shows the number the user has.
  EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(S, "  smITh  ", PwdAction::Retrieve)).accepted());
  EXPECT_EQ(LastMessage().text, "Your Password Number is:\r\n\n" + first);
  EXPECT_EQ(LastMessage().caption, "Please remember!");
  EXPECT_TRUE(PasswordMatches(S, first));

  // A changed number is the one retrieved from then on.
  EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(S, "smith", PwdAction::Change)).accepted());
  ASSERT_EQ(LastMessage().text.rfind("Your New Password Number is:\r\n\n", 0), 0u);
  // The new number is taken as the message's last four characters, relying on numbers always being
  // four digits.
  const std::string changed = LastMessage().text.substr(LastMessage().text.size() - 4);
  EXPECT_TRUE(PasswordMatches(S, changed));
  EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(S, "Smith", PwdAction::Retrieve)).accepted());
  EXPECT_EQ(LastMessage().text, "Your Password Number is:\r\n\n" + changed);

  EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(S, "SMITH", PwdAction::Remove)).accepted());
  EXPECT_EQ(LastMessage().caption, "Password removed");
  // Removal blanks every element except the "K" marker and empties the sealed number.
  EXPECT_EQ(S.sched.SPwdStr, (Texts{"", "", "", "", "K", ""}));
  EXPECT_EQ(S.sched.SealedPwdNumber, "");
  // Once unprotected, any text passes as the password when locking.
  EXPECT_TRUE(Keep(LockRowsProc(session, false, "4", "anything")).accepted());
}

// The kept number opens only with the answer it was sealed with: a record
// whose answer check was swapped for another answer's still recovers nothing.
TEST_F(LockingTest, OnlyTheRightAnswerOpensTheKeptNumber) {
  const std::string number = Protect();
  // The sealed number is stored as a text with a fixed prefix, never as the bare digits.
  EXPECT_EQ(S.sched.SealedPwdNumber.rfind("kvseal1$", 0), 0u);
  // Exactly one message, an error, must follow a refused retrieval.
  const std::size_t before = told.size();
  EXPECT_FALSE(Keep(RemoveChangeRetrieveLostPwdProc(S, "Jones", PwdAction::Retrieve)).accepted());
  ASSERT_EQ(told.size(), before + 1);
  EXPECT_EQ(LastMessage().caption, "Error!");

  KvState other = S;
  CreatePwdDiaProc(other, "Ann Lee", "Mothers maiden name?", "Jones");
  // After the swap the answer check passes for the other answer. The sealed number still does not
  // open with it: the old number is not shown, the message says it cannot be retrieved, and the
  // old number stops matching.
  S.sched.SPwdStr[3] = other.sched.SPwdStr[3];  // "Jones" now passes the answer check
  EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(S, "Jones", PwdAction::Retrieve)).accepted());
  EXPECT_EQ(LastMessage().text.find("Your Password Number is:\r\n\n" + number), std::string::npos);
  EXPECT_NE(LastMessage().text.find("cannot be retrieved"), std::string::npos);
  EXPECT_FALSE(PasswordMatches(S, number));
}

// Records from before numbers were kept, and kept numbers that are damaged
// or out of step with the record: Retrieve says so and issues a new number,
// which is kept from then on.
TEST_F(LockingTest, RecordWithoutKeptNumberGetsANewOneAndSaysSo) {
  const std::string number = Protect();
  const std::string sealed = S.sched.SealedPwdNumber;
  std::string flipped = sealed;
  // Changing the last character damages the sealed text without changing its length.
  flipped.back() = flipped.back() == '0' ? '1' : '0';
  KvState outOfStep = S;
  // A second protection of the same entries gives a sealed number that belongs to a different
  // record.
  CreatePwdDiaProc(outOfStep, "Ann Lee", "Mothers maiden name?", "Smith");
  for (const std::string& kept :
       {std::string(), flipped, std::string("kvseal1$zz$zz$zz"), outOfStep.sched.SealedPwdNumber}) {
    SCOPED_TRACE(kept);
    // Each case works on a copy, so S keeps its sound record for the next case.
    KvState old = S;
    old.sched.SealedPwdNumber = kept;
    EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(old, "smith", PwdAction::Retrieve)).accepted());
    const std::string text = LastMessage().text;
    EXPECT_EQ(text.rfind("Your password number cannot be retrieved: it was set up by an earlier version of Korvell "
                         "Plus, which did not keep it. Your old number no longer works.\r\n\nYour New Password "
                         "Number is:\r\n\n",
                         0),
              0u);
    // Adding 13 skips "Number is:" (10 characters) and the three line-break characters, landing on
    // the four-digit number.
    const std::string issued = text.substr(text.find("Number is:\r\n\n") + 13, 4);
    EXPECT_TRUE(PasswordMatches(old, issued));
    // The old number may still match only when the newly issued one happens to equal it.
    EXPECT_FALSE(PasswordMatches(old, number) && issued != number);
    // A second retrieval shows the issued number unchanged, so it was kept.
    EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(old, "SMITH", PwdAction::Retrieve)).accepted());
    EXPECT_EQ(LastMessage().text, "Your Password Number is:\r\n\n" + issued);
  }
}

// The kept number travels through kv.cfg; a settings file of an earlier
// version (without its entry) still loads, protection and all.
TEST_F(LockingTest, KeptNumberTravelsThroughTheSettingsFile) {
  const std::string number = Protect();
  TempDir dir;
  const std::string path = dir.File("kv.cfg");
  std::string error;
  ASSERT_TRUE(WriteConfigFile(S, path, &error)) << error;
  KvState loaded;
  // Loads into a fresh state, so only what the file carries can make the retrieval work.
  ASSERT_TRUE(LoadVariableFile(path, ConfigBindings(loaded), &error)) << error;
  EXPECT_EQ(CheckConfigValues(loaded), "");
  EXPECT_TRUE(Keep(RemoveChangeRetrieveLostPwdProc(loaded, "smith", PwdAction::Retrieve)).accepted());
  EXPECT_EQ(LastMessage().text, "Your Password Number is:\r\n\n" + number);

  std::vector<VarBinding> earlier = ConfigBindings(S);
  earlier.pop_back();  // the sealed number is the entry added last
  // Saving with the shortened binding list writes a file that lacks the sealed-number entry.
  ASSERT_TRUE(SaveVariableFile(path, earlier, &error)) << error;
  KvState fromEarlier;
  ASSERT_TRUE(LoadVariableFile(path, ConfigBindings(fromEarlier), &error)) << error;
  EXPECT_TRUE(PasswordProtected(fromEarlier));
  // Without the entry the sealed number loads empty, yet the record still protects the schedule
  // and the old number still works.
  EXPECT_EQ(fromEarlier.sched.SealedPwdNumber, "");
  EXPECT_TRUE(PasswordMatches(fromEarlier, number));
}

// Answers in other alphabets than plain English letters compare without regard to capitals too.
TEST_F(LockingTest, AccentedAnswersIgnoreCapitals) {
  const struct {
    const char *stored, *typed;
  } cases[] = {
      {"M\u00FCller", "M\u00DCLLER"},              // Müller / MÜLLER
      {"\u00C5str\u00F6m", " \u00E5STR\u00D6M "},  // Åström / åSTRÖM
      {"G\u00E9rard", "g\u00C9RARD"},
      {"Dvo\u0159\u00E1k", "DVO\u0158\u00C1K"},                                                      // Dvořák
      {"\u0418\u0432\u0430\u043D\u043E\u0432\u0430", "\u0438\u0432\u0430\u043D\u043E\u0432\u0430"},  // Иванова
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each case protects the schedule again with the stored spelling before trying the typed one.
    ASSERT_NE(Keep(CreatePwdDiaProc(S, "Ann Lee", "Mothers maiden name?", c.stored)).number, "");
    EXPECT_TRUE(AnswerMatches(S, c.typed));
    // The unaccented spelling fails even for the first case, so accents are not folded away; only
    // capitals and blanks are ignored.
    EXPECT_FALSE(AnswerMatches(S, "Muller"));
  }
}

TEST_F(LockingTest, NameLengthCountsCharacters) {
  // After trimming, the name is one character, three bytes in UTF-8. It is refused like the
  // one-letter name, while the two-character name below is accepted.
  EXPECT_EQ(Keep(CreatePwdDiaProc(S, " \u674E ", "q", "a")).number, "");  // one character, three bytes
  EXPECT_EQ(LastMessage().text, "Please enter a longer name");
  EXPECT_FALSE(PasswordProtected(S));
  EXPECT_NE(Keep(CreatePwdDiaProc(S, "\u674E\u767D", "q", "a")).number, "");
  EXPECT_EQ(PasswordName(S), "\u674E\u767D");
}

TEST_F(LockingTest, HiddenRemovalNeedsTheAnswerToo) {
  Protect();
  std::vector<Message> asked;
  int answer = kAnswerNo;
  // Records each question asked and answers with whatever `answer` holds at that moment.
  const AskUser ask = [&](const Message& question) {
    asked.push_back(question);
    return answer;
  };
  // Answering No cancels before any answer is checked, and the record stays protected.
  EXPECT_EQ(UndocumentedPwdRemovalProc(S, ask, "smith").kind, OutcomeKind::Cancelled);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Undocumented Feature");
  EXPECT_EQ(asked[0].buttons, kButtonsYesNo);
  EXPECT_EQ(asked[0].icon, kIconQuestion);
  EXPECT_TRUE(PasswordProtected(S));
  answer = kAnswerYes;
  // Yes with a wrong answer is refused with an error, still leaving the password in place.
  EXPECT_FALSE(Keep(UndocumentedPwdRemovalProc(S, ask, "Brown")).accepted());
  EXPECT_EQ(LastMessage().caption, "Error!");
  EXPECT_TRUE(PasswordProtected(S));
  EXPECT_TRUE(Keep(UndocumentedPwdRemovalProc(S, ask, "smith")).accepted());
  EXPECT_FALSE(PasswordProtected(S));
  // The question is asked on all three calls, before the answer is looked at.
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(LockingTest, PasswordNumbersAreFourDigits) {
  // Fifty draws, each of which must be exactly four decimal digits.
  for (int i = 0; i < 50; ++i) {
    const std::string n = PwdGen();
    ASSERT_EQ(n.size(), 4u);
    for (char c : n) ASSERT_TRUE(c >= '0' && c <= '9') << n;
  }
}

// The slow hash needs tens of megabytes; when they cannot be had the record
// stays as it was and no number is handed out.
TEST_F(LockingTest, PasswordThatCannotBeProtectedChangesNothing) {
  long pages = 0;
  // The first field of /proc/self/statm is the process's total size in pages; without that file
  // the test is skipped.
  std::ifstream("/proc/self/statm") >> pages;
  if (pages <= 0) GTEST_SKIP() << "no /proc/self/statm";
  const Texts before = S.sched.SPwdStr;
  struct rlimit old {};
  getrlimit(RLIMIT_AS, &old);
  struct rlimit tight = old;
  // The cap is the current size in bytes, taking 4096-byte pages, plus 16 MiB. For example, 10000
  // pages give 40,960,000 + 16,777,216 bytes.
  tight.rlim_cur = static_cast<rlim_t>(pages) * 4096 + (16u << 20);  // well below the hash's needs
  setrlimit(RLIMIT_AS, &tight);
  const std::string number = Keep(CreatePwdDiaProc(S, "Ann Lee", "Mothers maiden name?", "Smith")).number;
  // The old limit is restored right after the one call, so the checks that follow are not
  // constrained.
  setrlimit(RLIMIT_AS, &old);

  EXPECT_EQ(number, "");
  // The failed protection leaves every element of the record as it was.
  EXPECT_EQ(S.sched.SPwdStr, before);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().caption, "Error");
  // The last message is an error and does not hand out a password number.
  EXPECT_EQ(told.back().text.find("Your Password Number"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
