#include "cli/CliExport.h"

#include "reports/ExportTables.h"

namespace kv::cli {

bool IsExportFile(const std::string& path) { return FormatOfPath(path).has_value(); }

bool NeedsQtWriters(const std::string& path) {
  const auto format = FormatOfPath(path);
  return format && (*format == ExportFormat::Xls || *format == ExportFormat::Pdf);
}

bool IsPrintout(const std::string& path) { return FormatOfPath(path) == ExportFormat::Pdf; }

#ifndef KV_CLI_FULL_WRITERS
// Excel 97 and PDF files are written by kvplus-cli-qt, which the run was
// handed to before anything was computed.
namespace {

std::optional<ExportFormat> FormatOrError(const std::string& path, std::string& error) {
  const auto format = FormatOfPath(path);
  if (!format) error = "unknown file type";
  return format;
}

}  // namespace

bool ExportScheduleFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  const auto format = FormatOrError(path, error);
  Outcome<> said;
  const bool written = format && WriteScheduleExport(S, P, *format, path, ExportBackends{}, error, &said);
  PrintMessages(P, said);
  return written;
}

bool ExportYearEndFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  const auto format = FormatOrError(path, error);
  Outcome<> said;
  const bool written =
      format && WriteYearEndExport(S, P, YearEndHeaderOf(S), *format, path, ExportBackends{}, error, &said);
  PrintMessages(P, said);
  return written;
}
#endif

}  // namespace kv::cli
