#include "calc/DateText.h"

#include "calc/EntryBoxes.h"
#include "core/Pictures.h"
#include "core/TextUtil.h"
#include "platform/Dates.h"

namespace kv {
namespace {

bool IsDigit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

// Characters [from, from + count) of a character list (0-based), clipped to its end.
std::string Mid(const std::vector<std::string>& chars, std::size_t from, std::size_t count = std::string::npos) {
  std::string out;
  for (std::size_t i = from; i < chars.size() && (count == std::string::npos || i < from + count); ++i) out += chars[i];
  return out;
}

// True when a text has a digit wherever the layout ("dd.mm.yyyy") has a field letter.
bool FitsDateLayout(const std::vector<std::string>& text, const std::string& layout) {
  const auto fields = Utf8Chars(layout);
  if (fields.size() != text.size()) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const bool field = fields[i] == "d" || fields[i] == "m" || fields[i] == "y";
    if (field && !IsDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

std::string DateStringInUSFmt(const std::string& text, const std::string& FirstDateField) {
  // Digits stay, everything else becomes "/"; note the first and last separator.
  std::string t;
  std::size_t seps = 0, sep1 = 0, sep2 = 0;  // 1-based positions
  std::size_t pos = 0;
  for (const auto& ch : Utf8Chars(text)) {
    ++pos;
    if (IsDigit(ch)) {
      t += ch;
    } else {
      t += '/';
      if (seps++ == 0) sep1 = pos;
      sep2 = pos;
    }
  }
  const std::size_t len = t.size();

  if (FirstDateField == "y") {
    if (seps == 2 && len > 7 && sep1 > 4) return t.substr(sep1) + "/" + t.substr(0, sep1 - 1);
    if (seps == 2 && len > 5 && sep1 > 2) return t.substr(3) + "/" + t.substr(0, 2);
    if (seps == 0 && len == 8) return t.substr(4, 2) + "/" + t.substr(6, 2) + "/" + t.substr(0, 4);
    if (seps == 0 && len == 6) return t.substr(2, 2) + "/" + t.substr(4, 2) + "/" + t.substr(0, 2);
    return "";
  }
  if (FirstDateField == "d") {
    if (seps < 2) return t;
    // The day with its separator moves behind the last separator.
    return t.substr(sep1, sep2 - sep1) + t.substr(0, sep1) + t.substr(sep2);
  }
  return t;
}

std::string NewDateStringFormat(const std::string& text, const std::string& FileDateFmtStr,
                                const std::string& DateFmtStr) {
  const auto chars = Utf8Chars(text);
  std::string year, month, day;
  if (FileDateFmtStr.rfind("yyyy", 0) == 0) {
    year = Mid(chars, 0, 4), month = Mid(chars, 5, 2), day = Mid(chars, 8, 2);
  } else if (FileDateFmtStr.rfind("dd", 0) == 0) {
    day = Mid(chars, 0, 2), month = Mid(chars, 3, 2), year = Mid(chars, 6, 4);
  } else if (FileDateFmtStr.rfind("mm", 0) == 0) {
    month = Mid(chars, 0, 2), day = Mid(chars, 3, 2), year = Mid(chars, 6, 4);
  } else {
    return text;  // an order we cannot read: leave the text as it is
  }
  std::string out = ReplaceAll(DateFmtStr, "yyyy", year);
  out = ReplaceAll(out, "mm", month);
  return ReplaceAll(out, "dd", day);
}

void ModifyDateFormatInNotes(KvState& S) {
  auto& notes = S.sched.Notes;
  for (std::size_t n = 1; n < notes.size(); ++n) {
    const auto chars = Utf8Chars(notes[n]);
    if (chars.size() < 17) continue;  // no room for a date at characters 8 to 17
    // The date box of a footnote takes any text; only a date is rewritten.
    if (!FitsDateLayout({chars.begin() + 7, chars.begin() + 17}, S.intl.FileDateFmtStr)) continue;
    const std::string oldDate = Mid(chars, 7, 10);
    const std::string newDate = NewDateStringFormat(oldDate, S.intl.FileDateFmtStr, S.intl.DateFmtStr);
    if (newDate != oldDate) notes[n] = ReplaceAll(notes[n], oldDate, newDate);
  }
}

std::string DetermineDateFmtStrOfFileData(const KvState& S) {
  const auto& dates = S.sched.Date;
  bool anyDate = false;
  for (std::size_t n = 1; n < dates.size(); ++n) anyDate = anyDate || !dates[n].empty();
  const auto start = Utf8Chars(S.sched.StartDateStr);
  if (!anyDate || start.size() < 5) return S.intl.DateFmtStr;

  if (IsDigit(start[2])) {
    const std::string sep = start[4];
    return "yyyy" + sep + "mm" + sep + "dd";
  }
  const std::string sep = start[2];
  const auto& vals = S.sched.DateVal;
  for (std::size_t n = 1; n < dates.size() && n < vals.size(); ++n) {
    const auto chars = Utf8Chars(dates[n]);
    if (chars.size() < 2 || !IsDigit(chars[0]) || !IsDigit(chars[1])) continue;
    const int first = (chars[0][0] - '0') * 10 + (chars[1][0] - '0');
    if (vals[n] < 1) continue;
    const long day = static_cast<long>(vals[n]);
    // A date whose day equals its month reads the same either way.
    if (DayOf(day) == MonthOf(day)) continue;
    if (first == DayOf(day)) return "dd" + sep + "mm" + sep + "yyyy";
  }
  return "mm" + sep + "dd" + sep + "yyyy";
}

std::string ChangeCurrencyToSelectedRegionalSettingsFormat(const KvState& S, const std::string& text) {
  auto chars = Utf8Chars(text);
  while (!chars.empty() && !IsDigit(chars.back())) chars.pop_back();
  bool negative = false;
  for (const auto& ch : chars) {
    if (IsDigit(ch)) break;
    if (ch == "-") negative = true;
  }
  // Money texts carry two decimals, so the third character from the end is
  // the decimal separator they were written with.
  std::size_t pointAt = std::string::npos;
  if (chars.size() >= 3 && !IsDigit(chars[chars.size() - 3])) {
    const std::string decSep = chars[chars.size() - 3];
    for (auto& ch : chars)
      if (ch == decSep) ch.assign(1, '.');
    pointAt = chars.size() - 3;
  }
  std::string number;
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (IsDigit(chars[i]) || i == pointAt) number += chars[i];
  const double value = LeadingValue(number);
  return FormatPicture(S, negative ? -value : value, "$Intl(20)");
}

std::string ChangePctIntToSelectedRegionalSettingsFormat(const KvState& S, const std::string& text) {
  std::string t = TrimBlanks(ReplaceAll(text, "%", ""));
  t = ReplaceAll(t, ",", ".");
  return FmtPctBx(LeadingValue(t), S.intl.IntDecSep) + " %";
}

std::string ChangeNumToSelectedRegionalSettingsFormat(const KvState& S, const std::string& text) {
  const std::string t = ReplaceAll(TrimBlanks(text), ",", ".");
  return FmtNumBx(LeadingValue(t), S.intl.IntDecSep);
}

}  // namespace kv
