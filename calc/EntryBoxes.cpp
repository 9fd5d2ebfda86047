#include "calc/EntryBoxes.h"

#include <charconv>

#include "core/Pictures.h"
#include "core/TextUtil.h"

namespace kv {
namespace {

// Blanks a user may type or paste between digits: space, tab, and the
// no-break spaces some regions group digits with.
std::string RemoveBlanks(std::string text) {
  for (const char* blank : {" ", "\t", "\u00A0", "\u202F"}) text = ReplaceAll(text, blank, "");
  return text;
}

Message InvalidEntryMessage(const std::string& typed) {
  return {typed + "\r\n" + "is not a valid entry", "Error", kIconNone, kButtonsOk};
}

// The value of digits with at most one full stop (and, when allowed, one "%"
// at the very end); false when anything else is in the text.
bool DigitsValue(const std::string& text, bool percentAtEnd, double& value) {
  std::string kept;
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      kept += c;
    } else if (c == '.' && !point) {
      point = true;
      kept += c;
    } else if (c == '%' && percentAtEnd && i + 1 == text.size()) {
      // skipped
    } else {
      return false;
    }
  }
  value = 0;
  if (kept.empty() || kept == ".") return true;
  if (kept.front() == '.') kept.insert(kept.begin(), '0');
  const auto res = std::from_chars(kept.data(), kept.data() + kept.size(), value);
  return res.ec == std::errc() && res.ptr == kept.data() + kept.size();
}

// Blanks out, then the currency symbol, then the thousands separator, then the
// decimal separator becomes a full stop. The order matters where the thousands
// separator is a blank or a full stop.
std::string Normalize(const std::string& typed, const std::string& decSep, const std::string& groupSep,
                      const std::string& curSym) {
  std::string t = RemoveBlanks(typed);
  t = ReplaceAll(t, curSym, "");
  t = ReplaceAll(t, groupSep, "");
  return ReplaceAll(t, decSep, ".");
}

EntryValue ReadNumber(const std::string& typed, const std::string& normalized, bool percentAtEnd) {
  double v = 0;
  if (!DigitsValue(normalized, percentAtEnd, v)) return {kInvalidEntry, InvalidEntryMessage(typed)};
  return {v, {}};
}

// Drops zeros at the end of the decimals, then a separator left bare.
std::string StripDecimals(const std::string& text, const std::string& decSep) {
  const std::size_t sep = decSep.empty() ? std::string::npos : text.rfind(decSep);
  if (sep == std::string::npos) return text;
  std::string t = text;
  while (t.size() > sep + decSep.size() && t.back() == '0') t.pop_back();
  if (t.size() == sep + decSep.size()) t.erase(sep);
  return t;
}

std::string FormatForBox(double number, const std::string& decSep, const char* picture) {
  RegionalState intl;
  intl.IntDecSep = decSep;
  intl.Int1000Sep = "";
  return StripDecimals(FormatPicture(intl, number, picture), decSep);
}

}  // namespace

EntryValue MoneyEntry(const std::string& text, const std::string& IntDecSep, const std::string& Int1000Sep,
                      const std::string& IntCurSym) {
  return ReadNumber(text, Normalize(text, IntDecSep, Int1000Sep, IntCurSym), false);
}

EntryValue PctEntry(const std::string& text, const std::string& IntDecSep, const std::string& Int1000Sep) {
  return ReadNumber(text, Normalize(text, IntDecSep, Int1000Sep, ""), true);
}

EntryValue NumEntry(const std::string& text, const std::string& IntDecSep, const std::string& Int1000Sep) {
  return ReadNumber(text, Normalize(text, IntDecSep, Int1000Sep, ""), false);
}

EntryValue CountEntry(const std::string& text) {
  const std::string t = RemoveBlanks(text);
  double v = 0;
  for (char c : t)
    if (c < '0' || c > '9') return {kInvalidCount, InvalidEntryMessage(text)};
  if (t.empty()) return {0, {}};
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  if (res.ec != std::errc()) return {kInvalidCount, InvalidEntryMessage(text)};
  return {v, {}};
}

std::string FmtNumBx(double number, const std::string& IntDecSep) {
  return FormatForBox(number, IntDecSep, "#INTL(###.##)");
}

std::string FmtPctBx(double number, const std::string& IntDecSep) {
  return FormatForBox(number, IntDecSep, "#INTL(###.############)");
}

}  // namespace kv
