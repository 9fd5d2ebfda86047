#include "schedule/cli/CliExport.h"

#include "reports/ExportCommands.h"
#include "reports/XlsFile.h"

namespace kv::cli {

bool IsExportFile(const std::string& path) { return FormatOfPath(path).has_value(); }

bool ExportScheduleFile(KvState& S, Platform& P, const std::string& path, std::string& error) {
  const auto format = FormatOfPath(path);
  if (!format) {
    error = "unknown file type";
    return false;
  }
  ExportBackends b;
  b.xls = XlsBytes;
  return WriteScheduleExport(S, P, *format, path, b, error);
}

}  // namespace kv::cli
