#pragma once
// Checks shared by the windows' bad-entry sweeps (Qt Test programs only).

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "platform/ScriptedPlatform.h"
#include "tests/support/BadEntries.h"

namespace kv::test {

inline std::string InvalidEntryText(const std::string& typed) { return typed + "\r\nis not a valid entry"; }

// A message box was shown since message number `from`.
inline bool MessageShown(const ScriptedPlatform& P, std::size_t from) { return P.messages.size() > from; }

// The first message since `from` that shows an infinite or undefined number,
// "" when none does.
inline std::string NonFiniteMessage(const ScriptedPlatform& P, std::size_t from, const std::string& typed) {
  for (std::size_t i = from; i < P.messages.size(); ++i)
    if (QuotesNonFinite(P.messages[i].text, typed)) return P.messages[i].text;
  return "";
}

// The first label or box text of `w` that shows an infinite or undefined
// number, "" when none does.
inline std::string NonFiniteText(const QWidget& w, const std::string& typed) {
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (QuotesNonFinite(l->text().toStdString(), typed))
      return l->objectName().toStdString() + ": " + l->text().toStdString();
  for (const QLineEdit* e : w.findChildren<QLineEdit*>())
    if (QuotesNonFinite(e->text().toStdString(), typed))
      return e->objectName().toStdString() + ": " + e->text().left(80).toStdString();
  return "";
}

// A good entry written for the US in the program's regional notation: a date
// mm/dd/yyyy in the regional order, a decimal point as the regional one.
inline std::string Regional(const KvState& S, const std::string& us) {
  if (us.size() == 10 && us[2] == '/' && us[5] == '/') {
    std::string t = S.intl.DateFmtStr;
    auto put = [&t](const std::string& field, const std::string& value) {
      const std::size_t at = t.find(field);
      if (at != std::string::npos) t.replace(at, field.size(), value);
    };
    put("yyyy", us.substr(6));
    put("mm", us.substr(0, 2));
    put("dd", us.substr(3, 2));
    return t;
  }
  std::string t = us;
  const std::size_t point = t.find('.');
  if (point != std::string::npos) t.replace(point, 1, S.intl.IntDecSep);
  return t;
}

// "<entry name> in <box>" for failure messages.
inline QByteArray Case(const BadEntry& e, const std::string& where) {
  return QByteArray::fromStdString("'" + e.name + "' (" + e.locale + ") in " + where);
}

}  // namespace kv::test
