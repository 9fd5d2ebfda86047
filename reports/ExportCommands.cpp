/*
 * Carries the export and copy commands of the schedule and Year End Report windows. A menu item
 * maps to a format, and kFormats gives that format's extension, caption and filter. The save
 * dialog comes first, then the bytes: text lines with the notes for Txt, the pdf backend for Pdf,
 * and the export table for every other format. Finish writes the bytes atomically, and Written
 * turns the result into an Outcome appended after anything the table builders had to say. The copy
 * commands put the text table on the clipboard instead.
 */
#include "reports/ExportCommands.h"

#include <algorithm>
#include <cctype>

#include "core/ids/MenuItems.h"
#include "platform/AtomicFile.h"
#include "reports/ExportWriters.h"
#include "schedule/TxtTable.h"
#include "shell/FileDialogs.h"

namespace kv {

namespace {

// Each format appears once. Extensions are lower case because FormatOfPath compares them with the
// lowered extension of a path.
const ExportFormatInfo kFormats[] = {
    {ExportFormat::Xls, "xls", "Save as a Microsoft Excel spreadsheet file",
     "Excel Files (*.XLS)|*.XLS|All Files (*.*)|*.*"},
    {ExportFormat::Wks, "wks", "Save as a Lotus 123 spreadsheet file",
     "Lotus 123 Files (*.WKS)|*.WKS|All Files (*.*)|*.*"},
    {ExportFormat::Csv, "csv", "Save as a Comma Separated Variables file",
     "Comma Separated Values (*.CSV)|*.CSV|All Files (*.*)|*.*"},
    {ExportFormat::Dbf, "dbf", "Save as a data base file", "Data Base Files (*.DBF)|*.DBF|All Files (*.*)|*.*"},
    {ExportFormat::Txt, "txt", "Save as a Text file", "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*"},
    {ExportFormat::Xlsx, "xlsx", "Save as an Excel workbook file",
     "Excel Workbooks (*.XLSX)|*.XLSX|All Files (*.*)|*.*"},
    {ExportFormat::Pdf, "pdf", "Save as a PDF document", "PDF Documents (*.PDF)|*.PDF|All Files (*.*)|*.*"},
};

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string t) {
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// The last dot must come after the last slash and not start the name. "x.csv" has an extension;
// "/tmp/a.b/report" and "/tmp/.profile" do not.
bool HasExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

// The format's save dialog; "" when cancelled.
std::string AskFileName(Platform& P, ExportFormat f) {
  const ExportFormatInfo& info = FormatInfo(f);
  const std::string ext = info.extension;
  if (ext.size() <= 3) return my_StdSaveAs(P, info.filter, info.caption, ext);
  // my_StdSaveAs appends at most three letters; "xlsx" needs all four.
  std::string path = P.SaveFileDialog(ParseFilterText(info.filter), info.caption, ext, "*." + ext);
  if (!path.empty() && !HasExtension(path)) path += "." + ext;
  return path;
}

// Csv cannot fail. Dbf is also given P.Today(). Xls needs the backend, and Txt and Pdf are not
// tables, so they end with the error below.
bool TableBytes(Platform& P, const ExportTable& t, ExportFormat f, const std::string& sheetName,
                const ExportBackends& b, std::string& out, std::string& error) {
  switch (f) {
    case ExportFormat::Csv: out = CsvBytes(t); return true;
    case ExportFormat::Wks: return WksBytes(t, out, error);
    case ExportFormat::Dbf: return DbfBytes(t, P.Today(), out, error);
    case ExportFormat::Xlsx: return XlsxBytes(t, sheetName, out, error);
    case ExportFormat::Xls:
      if (!b.xls) {
        error = "Excel 97 files cannot be written by this program.";
        return false;
      }
      return b.xls(t, sheetName, out, error);
    case ExportFormat::Txt:
    case ExportFormat::Pdf: break;
  }
  error = "This format is not a table.";
  return false;
}

bool PdfBytes(ExportSubject subject, const ExportBackends& b, std::string& out, std::string& error) {
  if (!b.pdf) {
    error = "PDF documents cannot be written by this program.";
    return false;
  }
  return b.pdf(subject, out, error);
}

// A text file's lines with the notes after an empty line.
std::vector<std::string> WithNotes(std::vector<std::string> lines, const std::vector<std::string>& notes) {
  if (notes.empty()) return lines;
  lines.emplace_back();
  lines.insert(lines.end(), notes.begin(), notes.end());
  return lines;
}

// The && skips the write when building failed, so nothing touches the file at path.
bool Finish(const std::string& path, bool built, const std::string& bytes, std::string& error) {
  return built && WriteFileAtomically(path, bytes, &error);
}

// Cancelled carries no message, so there is nothing to show.
Outcome<> Cancelled() { return {OutcomeKind::Cancelled, {}, {}}; }

// A written file gives a default Outcome. A failure gives a FileError whose message names the path
// and the reason, with "\r\n" between them.
Outcome<> Written(bool written, const std::string& path, const std::string& error) {
  Outcome<> out;
  if (!written)
    out.Refuse(OutcomeKind::FileError,
               {"The file could not be written:\r\n" + path + "\r\n" + error, "Export", kIconStop, kButtonsOk});
  return out;
}

}  // namespace

// Any item that is not a schedule export item gives no format, so the caller can ignore it.
std::optional<ExportFormat> ScheduleExportFormat(int item) {
  switch (item) {
    case kItemExportXls: return ExportFormat::Xls;
    case kItemExportWks: return ExportFormat::Wks;
    case kItemExportCsv: return ExportFormat::Csv;
    case kItemExportDbf: return ExportFormat::Dbf;
    case kItemExportTxt: return ExportFormat::Txt;
    case kItemExportXlsx: return ExportFormat::Xlsx;
    case kItemExportPdf: return ExportFormat::Pdf;
    default: return std::nullopt;
  }
}

std::optional<ExportFormat> YearEndExportFormat(int item) {
  switch (item) {
    case kItemYerExportXls: return ExportFormat::Xls;
    case kItemYerExportWks: return ExportFormat::Wks;
    case kItemYerExportCsv: return ExportFormat::Csv;
    case kItemYerExportDbf: return ExportFormat::Dbf;
    case kItemYerExportTxt: return ExportFormat::Txt;
    case kItemYerExportXlsx: return ExportFormat::Xlsx;
    case kItemYerExportPdf: return ExportFormat::Pdf;
    default: return std::nullopt;
  }
}

const ExportFormatInfo& FormatInfo(ExportFormat f) {
  for (const ExportFormatInfo& i : kFormats)
    if (i.format == f) return i;
  // A format missing from kFormats falls back to the first entry (Xls).
  return kFormats[0];
}

// The extension is lowered before matching: "Report.PDF" gives Pdf, and "data.tar.gz" gives none
// because "gz" is not listed.
std::optional<ExportFormat> FormatOfPath(const std::string& path) {
  if (!HasExtension(path)) return std::nullopt;
  const std::string ext = Lower(path.substr(path.find_last_of('.') + 1));
  for (const ExportFormatInfo& i : kFormats)
    if (ext == i.extension) return i.format;
  return std::nullopt;
}

// Txt gets the schedule's lines, then an empty line and the cost-of-credit notes. `said` goes to
// the table builders, which report an unreadable starting balance in it.
bool WriteScheduleExport(KvState& S, Platform& P, ExportFormat f, const std::string& path, const ExportBackends& b,
                         std::string& error, Outcome<>* said) {
  std::string bytes;
  bool built = true;
  if (f == ExportFormat::Txt)
    bytes = TextLinesBytes(WithNotes(TxtTable(S, said), CostOfCreditNotes(S)));
  else if (f == ExportFormat::Pdf)
    built = PdfBytes(ExportSubject::Schedule, b, bytes, error);
  else
    built = TableBytes(P, ScheduleExportTable(S, said), f, "Amortization Schedule", b, bytes, error);
  return Finish(path, built, bytes, error);
}

bool WriteYearEndExport(KvState& S, Platform& P, const YearEndHeader& h, ExportFormat f, const std::string& path,
                        const ExportBackends& b, std::string& error, Outcome<>* said) {
  std::string bytes;
  bool built = true;
  if (f == ExportFormat::Txt)
    bytes = TextLinesBytes(WithNotes(YearEndTxtTable(S, h, said), CostOfCreditNotes(S)));
  else if (f == ExportFormat::Pdf)
    built = PdfBytes(ExportSubject::YearEnd, b, bytes, error);
  else
    built = TableBytes(P, YearEndExportTable(S, h, said), f, "Year End Report", b, bytes, error);
  return Finish(path, built, bytes, error);
}

// The dialog runs before the busy state starts. A cancel returns at once and writes nothing;
// otherwise the write result is appended to what the table builders said, so both are shown.
Outcome<> ExportSchedule(KvState& S, Platform& P, ExportFormat f, const ExportBackends& b) {
  const std::string path = AskFileName(P, f);
  if (path.empty()) return Cancelled();
  ScopedBusy busy(P);
  std::string error;
  Outcome<> said;
  const bool written = WriteScheduleExport(S, P, f, path, b, error, &said);
  said.Append(Written(written, path, error));
  return said;
}

Outcome<> ExportYearEnd(KvState& S, Platform& P, const YearEndHeader& h, ExportFormat f, const ExportBackends& b) {
  const std::string path = AskFileName(P, f);
  if (path.empty()) return Cancelled();
  ScopedBusy busy(P);
  std::string error;
  Outcome<> said;
  const bool written = WriteYearEndExport(S, P, h, f, path, b, error, &said);
  said.Append(Written(written, path, error));
  return said;
}

// The busy state ends with the inner block, before the beep.
Outcome<> CopyAmortSched(KvState& S, Platform& P) {
  Outcome<> said;
  {
    ScopedBusy busy(P);
    P.SetClipboardText(JoinScheduleClipText(TxtTable(S, &said)));
  }
  P.Beep();
  return said;
}

Outcome<> CopyYearEndSummary(KvState& S, Platform& P, const YearEndHeader& h) {
  Outcome<> said;
  {
    ScopedBusy busy(P);
    P.SetClipboardText(JoinYearEndClipText(YearEndTxtTable(S, h, &said)));
  }
  P.Beep();
  return said;
}

}  // namespace kv
