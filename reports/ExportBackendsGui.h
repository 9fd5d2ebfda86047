#pragma once
// The writers that need GLib or Qt, as the windows and kvplus-cli plug them
// into the export commands: Excel 97 through libgsf, PDF through the
// printouts drawn with Qt. PDF needs a QApplication.

#include "reports/ExportCommands.h"
#include "reports/PrintLayout.h"

namespace kv {

// `yearEnd` is the Year End Report window's header, for its PDF.
ExportBackends FullExportBackends(KvState& S, Platform& P, const YearEndPrintHeader& yearEnd = {});

}  // namespace kv
