#pragma once
// The exports of kvplus-cli. Declared here, built with the reports (which
// hold the export formats) into the same program.

#include <string>

#include "core/State.h"
#include "platform/Platform.h"
#include "reports/ExportCommands.h"

namespace kv::cli {

// True when the file's extension names an export format.
bool IsExportFile(const std::string& path);

// True for the formats whose writers need GLib or Qt (Excel 97, PDF): only
// kvplus-cli-qt writes them.
bool NeedsQtWriters(const std::string& path);

// True for a printout (PDF): it is drawn with the print settings of kv.cfg.
bool IsPrintout(const std::string& path);

// Prints the messages of an outcome as the program would show them.
inline void PrintMessages(Platform& P, const Outcome<>& said) {
  for (const Message& m : said.messages) P.MessageBox(m.text, m.caption, m.buttons, m.icon, 0);
}

// Writes the schedule to `path` in the format its extension names. False
// with the reason when it could not be written; what the export has to say
// on the way is printed.
bool ExportScheduleFile(KvState& S, Platform& P, const std::string& path, std::string& error);
// The same for the Year End Report, once its figures are calculated.
bool ExportYearEndFile(KvState& S, Platform& P, const std::string& path, std::string& error);

}  // namespace kv::cli
