#pragma once
// Typed dates to month/day/year order, and texts stored under other regional
// settings (a data file written elsewhere) to the current notation.

#include <string>

#include "core/State.h"

namespace kv {

// A date typed in the regional order ("17.05.2001" with FirstDateField "d")
// as month/day/year with "/" ("05/17/2001"), ready for ParseDateMDY. An
// unusable text gives a text that does not parse.
std::string DateStringInUSFmt(const std::string& text, const std::string& FirstDateField);

// A fixed-width date text in the order FileDateFmtStr ("dd.mm.yyyy") rewritten
// in the order and separator of DateFmtStr ("mm/dd/yyyy").
std::string NewDateStringFormat(const std::string& text, const std::string& FileDateFmtStr,
                                const std::string& DateFmtStr);

// Rewrites the date of every footnote line in S.sched.Notes from
// S.intl.FileDateFmtStr into S.intl.DateFmtStr.
void ModifyDateFormatInNotes(KvState& S);

// The date order ("dd.mm.yyyy", "yyyy-mm-dd", ...) of the schedule just loaded,
// judged from S.sched.StartDateStr, Date and DateVal.
std::string DetermineDateFmtStrOfFileData(const KvState& S);

// Money, percentage and number texts written under any regional settings, in
// the current notation: "$Intl(20)", FmtPctBx + " %", FmtNumBx.
std::string ChangeCurrencyToSelectedRegionalSettingsFormat(const KvState& S, const std::string& text);
std::string ChangePctIntToSelectedRegionalSettingsFormat(const KvState& S, const std::string& text);
std::string ChangeNumToSelectedRegionalSettingsFormat(const KvState& S, const std::string& text);

}  // namespace kv
