#include "schedule/Locking.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "core/TextUtil.h"
#include "schedule/CalcBridge.h"
#include "schedule/Edits.h"

namespace kv {
namespace {

enum Element { kName = 1, kQuestion = 2, kAnswer = 3, kState = 4, kNumber = 5 };

bool EnsureSodium() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string Trim(const std::string& t) {
  const auto b = t.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const auto e = t.find_last_not_of(" \t\r\n");
  return t.substr(b, e - b + 1);
}

// The capital of one letter of the Latin, Greek and Cyrillic alphabets; any
// other code point comes back unchanged.
char32_t CapitalOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  // Latin Extended-A pairs capital and small letter; two runs start on an odd code point.
  const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149) {
    if (oddRun ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
    return c;
  }
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// The answer in capitals, so that "müller" and "MÜLLER" compare equal. Every
// letter with a capital is one or two bytes long in UTF-8.
std::string Capitals(const std::string& t) {
  std::string out;
  for (const std::string& ch : Utf8Chars(t)) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(ch[i]); };
    if (ch.size() == 1 && b(0) < 0x80) {
      out += static_cast<char>(CapitalOf(b(0)));
    } else if (ch.size() == 2) {
      const char32_t c = CapitalOf(static_cast<char32_t>((b(0) & 0x1F) << 6 | (b(1) & 0x3F)));
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += ch;
    }
  }
  return out;
}

// Reversible scrambling for the texts that are shown back: each byte mixed
// with a running key, written as hex digits.
std::string Scramble(const std::string& plain) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  unsigned key = 0x5A;
  for (unsigned char c : plain) {
    const unsigned char x = static_cast<unsigned char>(c ^ key);
    out += kHex[x >> 4];
    out += kHex[x & 15];
    key = (key * 31 + 17 + c) & 0xFF;
  }
  return out;
}

std::string Unscramble(const std::string& text) {
  std::string out;
  unsigned key = 0x5A;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned v = 0;
    if (std::sscanf(text.substr(i, 2).c_str(), "%2x", &v) != 1) return "";
    const unsigned char c = static_cast<unsigned char>(v ^ key);
    out += static_cast<char>(c);
    key = (key * 31 + 17 + c) & 0xFF;
  }
  return out;
}

// False when the hash cannot be made (the slow hash needs a good deal of memory).
bool Hash(const std::string& secret, std::string& hash) {
  char out[crypto_pwhash_STRBYTES];
  if (!EnsureSodium() || crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return false;
  hash = out;
  return true;
}

const Message kCannotProtect{
    "The password could not be set up: there is not enough free memory.\r\nNothing was changed.", "Error", kIconStop};

Message Remember(std::string text) { return {std::move(text), "Please remember!", kIconInformation}; }

bool IsHashText(const std::string& text) { return text.rfind("$argon2", 0) == 0; }

// A hash with the cost Hash() gives. Any other was not written by this
// program, and verifying a raised cost could take minutes.
bool HasOwnCost(const std::string& hash) {
  return EnsureSodium() && hash.size() < crypto_pwhash_STRBYTES &&
         crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

// The number is sealed so that only the right answer opens it: a key is
// derived from the answer (in capitals, trimmed) by Argon2id with a salt of
// its own, and the number is encrypted and authenticated with it. Stored as
// "kvseal1$" + salt + "$" + nonce + "$" + box, each in hex.
constexpr const char* kSealTag = "kvseal1$";

std::string Hex(const unsigned char* bytes, std::size_t n) {
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}

// Exactly `n` bytes from a field of hex digits, or false.
bool FromHex(const std::string& hex, unsigned char* bytes, std::size_t n) {
  std::size_t got = 0;
  const char* end = nullptr;
  return hex.size() == 2 * n && sodium_hex2bin(bytes, n, hex.data(), hex.size(), nullptr, &got, &end) == 0 &&
         got == n && end == hex.data() + hex.size();
}

bool SealKey(const std::string& normalizedAnswer, const unsigned char* salt,
             unsigned char (&key)[crypto_secretbox_KEYBYTES]) {
  return EnsureSodium() && crypto_pwhash(key, sizeof key, normalizedAnswer.data(), normalizedAnswer.size(), salt,
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// False when the key cannot be made (the derivation needs a good deal of memory).
bool SealNumber(const std::string& number, const std::string& normalizedAnswer, std::string& sealed) {
  unsigned char salt[crypto_pwhash_SALTBYTES], nonce[crypto_secretbox_NONCEBYTES];
  unsigned char key[crypto_secretbox_KEYBYTES];
  if (!EnsureSodium()) return false;
  randombytes_buf(salt, sizeof salt);
  randombytes_buf(nonce, sizeof nonce);
  if (!SealKey(normalizedAnswer, salt, key)) return false;
  std::string box(crypto_secretbox_MACBYTES + number.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(box.data());
  crypto_secretbox_easy(out, reinterpret_cast<const unsigned char*>(number.data()), number.size(), nonce, key);
  sodium_memzero(key, sizeof key);
  sealed = kSealTag + Hex(salt, sizeof salt) + "$" + Hex(nonce, sizeof nonce) + "$" + Hex(out, box.size());
  return true;
}

// The sealed number, or "" when there is none, it is damaged or the answer is wrong.
std::string OpenSealedNumber(const std::string& sealed, const std::string& normalizedAnswer) {
  const std::string tag = kSealTag;
  if (sealed.compare(0, tag.size(), tag) != 0) return "";
  const std::string rest = sealed.substr(tag.size());
  const auto a = rest.find('$');
  const auto b = a == std::string::npos ? a : rest.find('$', a + 1);
  if (b == std::string::npos) return "";
  const std::string boxHex = rest.substr(b + 1);
  // A password number is a few characters; anything longer is not one of ours.
  constexpr std::size_t kLongestNumber = 64;
  if (boxHex.size() % 2 != 0 || boxHex.size() / 2 < crypto_secretbox_MACBYTES ||
      boxHex.size() / 2 > crypto_secretbox_MACBYTES + kLongestNumber)
    return "";
  unsigned char salt[crypto_pwhash_SALTBYTES], nonce[crypto_secretbox_NONCEBYTES];
  std::string box(boxHex.size() / 2, '\0');
  auto* boxBytes = reinterpret_cast<unsigned char*>(box.data());
  if (!FromHex(rest.substr(0, a), salt, sizeof salt) || !FromHex(rest.substr(a + 1, b - a - 1), nonce, sizeof nonce) ||
      !FromHex(boxHex, boxBytes, box.size()))
    return "";
  unsigned char key[crypto_secretbox_KEYBYTES];
  if (!SealKey(normalizedAnswer, salt, key)) return "";
  std::string number(box.size() - crypto_secretbox_MACBYTES, '\0');
  const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(number.data()), boxBytes, box.size(),
                                                 nonce, key) == 0;
  sodium_memzero(key, sizeof key);
  return opened ? number : "";
}

bool HashMatches(const std::string& hash, const std::string& secret) {
  if (!EnsureSodium() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES || !HasOwnCost(hash)) return false;
  return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

Texts& Record(KvState& S) {
  auto& r = S.sched.SPwdStr;
  if (r.size() != 6) r = {"", "", "", "", "K", ""};
  return r;
}

std::string Element(const KvState& S, Element e) {
  const auto& r = S.sched.SPwdStr;
  return r.size() == 6 ? r[e] : "";
}

void Unprotect(KvState& S) {
  Record(S) = {"", "", "", "", "K", ""};
  S.sched.SealedPwdNumber.clear();
}

std::string NormalizedAnswer(const std::string& answer) { return Capitals(Trim(answer)); }

// A new number for a proven owner, kept as the record's number and sealed
// with the answer; `lead` and `tail` frame it in the message.
Outcome<> ShowNewNumber(KvState& S, const std::string& answer, const std::string& lead, const std::string& tail = "") {
  const std::string number = PwdGen();
  std::string numberHash, sealed;
  Outcome<> out;
  if (!Hash(number, numberHash) || !SealNumber(number, NormalizedAnswer(answer), sealed)) {
    out.Refuse(OutcomeKind::Refused, kCannotProtect);
    return out;
  }
  Record(S)[kNumber] = numberHash;
  Record(S)[kState].assign(1, 'V');
  S.sched.SealedPwdNumber = sealed;
  std::string text = lead;
  text += "\r\n\n";
  text += number;
  text += tail;
  out.Notice(Remember(std::move(text)));
  return out;
}

// Retrieve: the number the user set, opened with the answer. A record from
// before numbers were kept (or one whose kept number no longer is the
// record's) has nothing to open: the owner is told so and gets a new number.
Outcome<> RetrieveNumber(KvState& S, const std::string& answer) {
  const std::string kept = OpenSealedNumber(S.sched.SealedPwdNumber, NormalizedAnswer(answer));
  if (!kept.empty() && PasswordMatches(S, kept)) {
    Outcome<> out;
    out.Notice(Remember("Your Password Number is:\r\n\n" + kept));
    return out;
  }
  return ShowNewNumber(S, answer,
                       "Your password number cannot be retrieved: it was set up by an earlier version of Korvell Plus, "
                       "which did not keep it. Your old number no longer works.\r\n\nYour New Password Number is:",
                       "\r\n\nPlease write it down in a safe place before you click on the OK button.");
}

Outcome<> AnswerWrong() {
  Outcome<> out;
  out.Refuse(OutcomeKind::Refused,
             {"The answer is not correct!\r\n\nPlease re-enter your answer.", "Error!", kIconStop});
  return out;
}

}  // namespace

bool PasswordProtected(const KvState& S) { return Element(S, kState) == "V"; }
std::string PasswordName(const KvState& S) { return Unscramble(Element(S, kName)); }
std::string PasswordQuestion(const KvState& S) { return Unscramble(Element(S, kQuestion)); }

bool PasswordRecordSound(const KvState& S) {
  const auto& r = S.sched.SPwdStr;
  for (std::size_t i = 1; i < r.size(); ++i)
    if (IsHashText(r[i]) && !HasOwnCost(r[i])) return false;
  return true;
}

bool AnswerMatches(const KvState& S, const std::string& answer) {
  return HashMatches(Element(S, kAnswer), NormalizedAnswer(answer));
}

bool PasswordMatches(const KvState& S, const std::string& number) {
  return HashMatches(Element(S, kNumber), Trim(number));
}

std::string LockStateText(const KvState& S) {
  if (S.sched.LLR == 0)
    return "All rows in the amortization schedule are presently unlocked. All date, interest and payment fields "
           "can be edited";
  return "Rows 1 to " + FixedText(S.sched.LLR, 0) +
         " are locked. \r\nDate, interest and payment fields can only be edited in subsequent rows";
}

std::string StatusBarText(const KvState& S) {
  if (S.sched.LLR == 0)
    return "Date, Pct.Int and Payment cells can be edited. Double click a cell for multiple changes.";
  return "Rows 1 to " + FixedText(S.sched.LLR, 0) +
         " are locked. Date, Interest and Payment fields can be edited in subsequent rows.";
}

Outcome<> LockRowsProc(ScheduleSession& s, bool unlockAll, const std::string& lockTo, const std::string& password) {
  KvState& S = s.S;
  Outcome<> out;
  if (PasswordProtected(S) && !PasswordMatches(S, password)) {
    out.Refuse(OutcomeKind::Refused, {"Incorrect password.", "Error", kIconStop});
    return out;
  }
  double rows = 0;
  if (!unlockAll) {
    // The number at the start of the box; none gives 0.
    const std::string t = Trim(lockTo);
    std::size_t i = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) rows = rows * 10 + (t[i++] - '0');
  }
  // Locking beyond the last row locks every row; the lock stays within the rows.
  const double locked = std::min(rows, S.sched.LastN);
  // The lock is saved with the schedule.
  if (locked != S.sched.LLR) S.sched.SaveWngMode = true;
  S.sched.LLR = locked;
  if (s.hooks.statusBar) s.hooks.statusBar();
  MakeUndoAllData(s);
  return out;
}

std::string PwdGen() {
  EnsureSodium();  // randombytes works even without it; the hash reports a failed start
  // 1000 r with five decimals, r uniform in [0, 1): up to three whole digits.
  const std::uint32_t v = randombytes_uniform(100000000u);
  std::string text = std::to_string(v / 100000u);
  char decimals[8];
  std::snprintf(decimals, sizeof decimals, "%05u", static_cast<unsigned>(v % 100000u));
  text += decimals;
  return text.substr(0, 4);
}

PwdField MissingPwdField(const std::string& name, const std::string& question, const std::string& answer) {
  if (CharCount(Trim(name)) < 2) return PwdField::Name;
  if (Trim(question).empty()) return PwdField::Question;
  if (Trim(answer).empty()) return PwdField::Answer;
  return PwdField::None;
}

NewPassword CreatePwdDiaProc(KvState& S, const std::string& name, const std::string& question,
                             const std::string& answer) {
  const std::string n = Trim(name), q = Trim(question), a = Trim(answer);
  NewPassword out;
  const PwdField missing = MissingPwdField(n, q, a);
  auto refuse = [&](const char* text) { out.Refuse(OutcomeKind::BadInput, {text, "Error", kIconStop}, missing); };
  switch (missing) {
    case PwdField::Name: refuse("Please enter a longer name"); return out;
    case PwdField::Question:
      refuse("It is important to enter a question.\r\nThis makes recovery of lost passwords possible.");
      return out;
    case PwdField::Answer:
      refuse("Please answer your question.\r\nThis is required for recovery of lost passwords.");
      return out;
    case PwdField::None: break;
  }
  const std::string number = PwdGen();
  // Everything is made before anything is stored, so a failure changes nothing.
  std::string answerHash, numberHash, sealed;
  if (!Hash(NormalizedAnswer(a), answerHash) || !Hash(number, numberHash) ||
      !SealNumber(number, NormalizedAnswer(a), sealed)) {
    out.Refuse(OutcomeKind::Refused, kCannotProtect);
    return out;
  }
  std::string text = "Your Password Number is:\r\n\n";
  text += number;
  text += "\r\n\nPlease write it down in a safe place before you click on the OK button.";
  out.Notice(Remember(std::move(text)));
  out.number = number;
  Texts& r = Record(S);
  r[kName] = Scramble(n);
  r[kQuestion] = Scramble(q);
  r[kAnswer] = answerHash;
  r[kState].assign(1, 'V');
  r[kNumber] = numberHash;
  S.sched.SealedPwdNumber = sealed;
  return out;
}

Outcome<> RemoveChangeRetrieveLostPwdProc(KvState& S, const std::string& answer, PwdAction action) {
  if (!AnswerMatches(S, answer)) return AnswerWrong();
  switch (action) {
    case PwdAction::Remove: {
      Unprotect(S);
      Outcome<> out;
      out.Notice(
          {"Your password, name, question and your answer to that question will be permanently removed at "
           "the time you exit Korvell Plus. Locking and unlocking rows are no longer password protected.",
           "Password removed", kIconInformation});
      return out;
    }
    case PwdAction::Change: {
      // The user has proved the answer: a number that cannot be made leaves
      // the old one in force, and the dialog closes as before.
      Outcome<> out = ShowNewNumber(S, answer, "Your New Password Number is:");
      out.kind = OutcomeKind::Accepted;
      return out;
    }
    case PwdAction::Retrieve: {
      Outcome<> out = RetrieveNumber(S, answer);
      out.kind = OutcomeKind::Accepted;
      return out;
    }
  }
  return {};
}

Message UndocumentedRemovalQuestion() {
  return {
      "You discovered an undocumented way to remove the password used for locking and unlocking rows.  Click "
      "on the 'Yes' button if this is what you want to do. Click on 'No' to do nothing",
      "Undocumented Feature", kIconQuestion, kButtonsYesNo};
}

Outcome<> RemovePwdByAnswer(KvState& S, const std::string& answer) {
  if (!AnswerMatches(S, answer)) return AnswerWrong();
  Unprotect(S);
  return {};
}

Outcome<> UndocumentedPwdRemovalProc(KvState& S, const AskUser& ask, const std::string& answer) {
  if (ask(UndocumentedRemovalQuestion()) != kAnswerYes) {
    Outcome<> out;
    out.kind = OutcomeKind::Cancelled;
    return out;
  }
  return RemovePwdByAnswer(S, answer);
}

}  // namespace kv
