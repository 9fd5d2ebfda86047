/*
 * Builds the column tables, text lines and clipboard strings that the export writers turn into
 * files, from the schedule and Year End arrays held in KvState. Each table starts from NewTable,
 * which sets the regional date format. It then gets an opening row from header texts, followed by
 * one row per entry at array indices 1..n. YearCount and ScheduleRowCount clamp n to every array
 * read, so those indices stay in range. Date cells go through AddDate so that texts and day
 * numbers grow together, and both tables end with the cost-of-credit notes from CostOfCreditNotes.
 */
#include "reports/ExportTables.h"

#include <cctype>

#include "calc/DateText.h"
#include "calc/Disclosure.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/Dates.h"
#include "schedule/CalcBridge.h"

namespace kv {

// The count comes from the first column alone; the builders push one value per row into every
// column, so it stands for the whole table. A table with no columns has 0 rows.
std::size_t ExportTable::Rows() const {
  if (columns.empty()) return 0;
  const ExportColumn& c = columns.front();
  return c.text ? c.texts.size() : c.numbers.size();
}

namespace {

// text stays false, so writers read `numbers`; length and decimals become the width and decimals
// of a dBASE "N" field.
ExportColumn NumberColumn(const char* name, int length, int decimals, CellLook look) {
  ExportColumn c;
  c.name = name;
  c.length = length;
  c.decimals = decimals;
  c.look = look;
  return c;
}

// Keeps the default length of 10 and 0 decimals for the dBASE "C" field; the Date look lets
// spreadsheet writers use `days` instead of the text.
ExportColumn DateColumn(const char* name) {
  ExportColumn c;
  c.name = name;
  c.text = true;
  c.look = CellLook::Date;
  return c;
}

// Appends a date text with the day it names in the regional order.
void AddDate(const KvState& S, ExportColumn& c, const std::string& text) {
  // Texts and days are pushed together so index r of both is the same row. The text is first
  // reordered from the regional first field into month-day-year order, then parsed. An empty text
  // gets day 0, which writers treat as no date.
  c.texts.push_back(text);
  c.days.push_back(text.empty() ? 0 : ParseDateMDY(DateStringInUSFmt(text, S.intl.FirstDateField)));
}

ExportTable NewTable(const KvState& S) {
  ExportTable t;
  // The regional date picture becomes the spreadsheet format, so cells built from `days` look like
  // the date texts.
  t.dateFormat = SpreadsheetDateFormat(S.intl.IntDateFmt);
  return t;
}

// Rows are read at indices 1..n, so each array must be at least n+1 long. For example, YrNum 5
// with an EOY_Bal of size 4 gives 3. A negative YrNum or an empty array gives 0.
std::size_t YearCount(const KvState& S) {
  const auto& r = S.reports;
  std::size_t n = S.reports.YrNum > 0 ? static_cast<std::size_t>(S.reports.YrNum) : 0;
  // Never read past the shortest year array.
  for (std::size_t size : {r.SOY_Date.size(), r.EOY_Date.size(), r.Yearly_Pmt.size(), r.Yearly_IntPmt.size(),
                           r.Yearly_PrPmt.size(), r.EOY_Bal.size(), r.EOY_CumInt.size()})
    n = std::min(n, size == 0 ? 0 : size - 1);
  return n;
}

// The same clamping over the nine schedule arrays, starting from LastN.
std::size_t ScheduleRowCount(const KvState& S) {
  const auto& sc = S.sched;
  std::size_t n = sc.LastN > 0 ? static_cast<std::size_t>(sc.LastN) : 0;
  for (std::size_t size : {sc.Pmt_Num.size(), sc.Date.size(), sc.Days.size(), sc.Pct_Int.size(), sc.Payment.size(),
                           sc.Interest.size(), sc.Principal.size(), sc.Balance.size(), sc.Cum_Int.size()})
    n = std::min(n, size == 0 ? 0 : size - 1);
  return n;
}

}  // namespace

// Fills nine columns in a fixed order; the c[0]..c[8] indices below depend on it. Rows are the
// opening row, then schedule indices 1..ScheduleRowCount; the notes are appended last.
ExportTable ScheduleExportTable(KvState& S, Outcome<>* said) {
  const auto& sc = S.sched;
  ExportTable t = NewTable(S);
  using enum CellLook;
  t.columns = {NumberColumn("PMT", 10, 0, Whole),       DateColumn("DATE"),
               NumberColumn("DAYS", 10, 0, Whole),      NumberColumn("PCT_INT", 15, 3, Rate),
               NumberColumn("PAYMENT", 15, 2, Money),   NumberColumn("INTEREST", 15, 4, Money),
               NumberColumn("PRINCIPAL", 15, 4, Money), NumberColumn("BALANCE", 20, 4, Money),
               NumberColumn("CUM_INT", 20, 4, Money)};
  auto& c = t.columns;
  const std::size_t rows = ScheduleRowCount(S);
  // rows + 1 makes room for the opening row as well as each schedule row; the date column also
  // reserves its days below.
  for (ExportColumn& col : c) (col.text ? col.texts.reserve(rows + 1) : col.numbers.reserve(rows + 1));
  c[1].days.reserve(rows + 1);

  c[0].numbers.push_back(0);
  // The opening date comes from StartDateVal formatted by the regional picture, not from a
  // schedule text.
  AddDate(S, c[1], FormatDatePicture(static_cast<long>(S.setup.StartDateVal), S.intl.IntDateFmt));
  for (int i : {2, 3, 4, 5, 6}) c[static_cast<std::size_t>(i)].numbers.push_back(0);
  // Only BALANCE gets a value in the opening row, read from the header's money text; a failure is
  // reported in `said`.
  c[7].numbers.push_back(ReadMoneyEntry(S, sc.StartBalanceStr, said));
  c[8].numbers.push_back(0);

  for (std::size_t i = 1; i <= rows; ++i) {
    c[0].numbers.push_back(sc.Pmt_Num[i]);
    AddDate(S, c[1], sc.Date[i]);
    c[2].numbers.push_back(sc.Days[i]);
    c[3].numbers.push_back(sc.Pct_Int[i]);
    c[4].numbers.push_back(sc.Payment[i]);
    c[5].numbers.push_back(sc.Interest[i]);
    c[6].numbers.push_back(sc.Principal[i]);
    c[7].numbers.push_back(sc.Balance[i]);
    c[8].numbers.push_back(sc.Cum_Int[i]);
  }
  t.notes = CostOfCreditNotes(S);
  return t;
}

// A letter m, d or y in either case, followed by width 1 or 2, becomes a field and the digit is
// consumed. m and d always become two letters, y2 becomes yyyy and y1 becomes yy. Other characters
// collect into a literal that is quoted when a field or the end follows, and double quotes are
// dropped. For example, "D(m1/d1/y2)" has the body "m1/d1/y2" and gives mm"/"dd"/"yyyy. Without
// both parentheses, the whole picture is the body.
std::string SpreadsheetDateFormat(const std::string& picture) {
  // The picture's body between "D(" and ")": fields of a letter and a width
  // digit, everything else literal.
  const std::size_t open = picture.find('('), close = picture.rfind(')');
  const std::string body = open != std::string::npos && close != std::string::npos && close > open
                               ? picture.substr(open + 1, close - open - 1)
                               : picture;
  std::string format, literal;
  auto flush = [&] {
    if (!literal.empty()) format += "\"" + literal + "\"";
    literal.clear();
  };
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(body[i])));
    // At the end of the body the width is '\0', so a trailing letter stays literal.
    const char width = i + 1 < body.size() ? body[i + 1] : '\0';
    if ((c == 'm' || c == 'd' || c == 'y') && (width == '1' || width == '2')) {
      flush();
      format += c == 'y' ? (width == '2' ? "yyyy" : "yy") : std::string(2, c);
      ++i;
    } else if (body[i] != '"') {
      literal += body[i];
    }
  }
  flush();
  return format;
}

// The start date text is kept as shown; the balance text has its blanks trimmed before
// ReadMoneyEntry reads it.
YearEndHeader YearEndHeaderOf(const KvState& S) { return {S.sched.StartDateStr, TrimBlanks(S.sched.StartBalanceStr)}; }

// The opening row has an empty FROM (day 0), the header's start date as TO_, zeros, and the header
// balance in BALANCE at c[5]. Year rows follow at indices 1..YearCount.
ExportTable YearEndExportTable(KvState& S, const YearEndHeader& h, Outcome<>* said) {
  const auto& r = S.reports;
  ExportTable t = NewTable(S);
  using enum CellLook;
  t.columns = {DateColumn("FROM"),
               DateColumn("TO_"),
               NumberColumn("PAYMENTS", 15, 2, Money),
               NumberColumn("PRINCIPAL", 15, 4, Money),
               NumberColumn("INTEREST", 15, 4, Money),
               NumberColumn("BALANCE", 20, 4, Money),
               NumberColumn("CUM_INT", 20, 4, Money)};
  auto& c = t.columns;
  AddDate(S, c[0], "");
  AddDate(S, c[1], h.startDate);
  for (int i : {2, 3, 4}) c[static_cast<std::size_t>(i)].numbers.push_back(0);
  c[5].numbers.push_back(ReadMoneyEntry(S, h.startBalance, said));
  c[6].numbers.push_back(0);
  const std::size_t years = YearCount(S);
  for (std::size_t i = 1; i <= years; ++i) {
    AddDate(S, c[0], r.SOY_Date[i]);
    AddDate(S, c[1], r.EOY_Date[i]);
    c[2].numbers.push_back(r.Yearly_Pmt[i]);
    c[3].numbers.push_back(r.Yearly_PrPmt[i]);
    c[4].numbers.push_back(r.Yearly_IntPmt[i]);
    c[5].numbers.push_back(r.EOY_Bal[i]);
    c[6].numbers.push_back(r.EOY_CumInt[i]);
  }
  t.notes = CostOfCreditNotes(S);
  return t;
}

// A loan whose Fees is exactly 0 gets no notes at all. If APR or APRC is absent, the outcome's
// message goes right after the heading. Each disclosure figure then becomes "caption value".
std::vector<std::string> CostOfCreditNotes(const KvState& S) {
  if (S.sched.Fees == 0) return {};
  const CostOutcome c = ScheduleDisclosure(S);
  std::vector<std::string> notes{"Cost of credit:"};
  if (!c.APR || !c.APRC) notes.push_back(c.message);
  for (const DisclosureFigure& f : DisclosureFigures(S, c)) notes.push_back(f.caption + " " + f.value);
  return notes;
}

// The amount widths come from the PictureText pictures. The opening line is blank-padded where
// From and the yearly amounts would stand, so the start date and balance line up under Until and
// Balance.
std::vector<std::string> YearEndTxtTable(KvState& S, const YearEndHeader& h, Outcome<>* said) {
  const auto& r = S.reports;
  const std::size_t years = YearCount(S);
  std::vector<std::string> lines;
  lines.reserve(years + 2);
  lines.push_back(std::string("   From ") + "  " + "  Until " + "   Tot. Pmt" + "  Principal " + "  Interest " +
                  "     Balance " + "   Cum. Int.");
  const double start = ReadMoneyEntry(S, h.startBalance, said);
  lines.push_back(std::string(8, ' ') + "  " + h.startDate + std::string(11, ' ') + std::string(11, ' ') +
                  std::string(11, ' ') + PictureText(S, start, "#Intl(##########.##)") + std::string(13, ' '));
  for (std::size_t i = 1; i <= years; ++i)
    lines.push_back(r.SOY_Date[i] + "  " + r.EOY_Date[i] + PictureText(S, r.Yearly_Pmt[i], "#Intl(########.##)") +
                    PictureText(S, r.Yearly_PrPmt[i], "#Intl(########.##)") +
                    PictureText(S, r.Yearly_IntPmt[i], "#Intl(########.##)") +
                    PictureText(S, r.EOY_Bal[i], "#Intl(##########.##)") +
                    PictureText(S, r.EOY_CumInt[i], "#Intl(##########.##)"));
  return lines;
}

// CR LF goes between lines and not after the last one; an empty list gives an empty string.
std::string JoinScheduleClipText(const std::vector<std::string>& lines) {
  std::string t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) t += "\r\n";
    t += lines[i];
  }
  return t;
}

// Every line, the first included, gets CR LF and a blank before it, so the text starts with CR LF
// and ends without one.
std::string JoinYearEndClipText(const std::vector<std::string>& lines) {
  std::string t;
  for (const std::string& line : lines) t += "\r\n " + line;
  return t;
}

}  // namespace kv
