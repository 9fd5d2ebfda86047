#pragma once
// The export and copy commands of the schedule and Year End Report windows,
// and the entry points the windows and kvplus-cli call.
//
// Schedule window, menu "E&xport", items kItemExport...
//   -> ExportSchedule(..., ScheduleExportFormat(id), ...)
//   Edit kItemCopySchedule -> CopyAmortSched
// Year End Report window, menu "E&xport", items kItemYerExport...
//   -> ExportYearEnd(..., YearEndExportFormat(id), ...)
//   Edit kItemYerCopyText -> CopyYearEndSummary

#include <functional>
#include <optional>
#include <string>

#include "core/Outcome.h"
#include "core/State.h"
#include "platform/Platform.h"
#include "reports/ExportTables.h"

namespace kv {

enum class ExportFormat { Xls, Wks, Csv, Dbf, Txt, Xlsx, Pdf };

// The format of an export menu item; none for any other item.
std::optional<ExportFormat> ScheduleExportFormat(int menuItem);
std::optional<ExportFormat> YearEndExportFormat(int menuItem);

struct ExportFormatInfo {
  ExportFormat format;
  const char* extension;  // lower case, without the dot
  const char* caption;    // of the save dialog
  const char* filter;     // "description|pattern|..."
};
const ExportFormatInfo& FormatInfo(ExportFormat f);
// The format named by a file's extension (any letter case); none when unknown.
std::optional<ExportFormat> FormatOfPath(const std::string& path);

// What the export writes: the schedule or the Year End Report.
enum class ExportSubject { Schedule, YearEnd };

// Writers that live outside the logic library (they need GLib or Qt). A
// missing one makes its format fail with a message.
struct ExportBackends {
  std::function<bool(const ExportTable&, const std::string& sheetName, std::string& out, std::string& error)> xls;
  // The printout of the subject as a PDF document.
  std::function<bool(ExportSubject, std::string& out, std::string& error)> pdf;
};

// Writes the file of one format atomically. False with the reason when the
// file could not be built or written; an earlier file of that name is then
// left as it was.
// An unreadable starting balance is said in `said`, when given.
bool WriteScheduleExport(KvState& S, Platform& P, ExportFormat f, const std::string& path, const ExportBackends& b,
                         std::string& error, Outcome<>* said = nullptr);
bool WriteYearEndExport(KvState& S, Platform& P, const YearEndHeader& h, ExportFormat f, const std::string& path,
                        const ExportBackends& b, std::string& error, Outcome<>* said = nullptr);

// The menu commands: the format's save dialog, then the file. Written, or
// Cancelled with the dialog (nothing written, nothing to say), or a
// FileError with the message that names the file and the reason.
Outcome<> ExportSchedule(KvState& S, Platform& P, ExportFormat f, const ExportBackends& b);
Outcome<> ExportYearEnd(KvState& S, Platform& P, const YearEndHeader& h, ExportFormat f, const ExportBackends& b);

// The clipboard commands; each ends with one beep. What they have to say
// (an unreadable starting balance) comes back to be shown.
Outcome<> CopyAmortSched(KvState& S, Platform& P);
Outcome<> CopyYearEndSummary(KvState& S, Platform& P, const YearEndHeader& h);

}  // namespace kv
