/*
 * Fills both export backends: xls with XlsBytes, and pdf by laying out the schedule or Year End
 * printout for LayoutPdfBytes. S and P are held by reference, so they must outlive the result.
 */
#include "reports/ExportBackendsGui.h"

#include "reports/PrintRender.h"
#include "reports/XlsFile.h"

namespace kv {

ExportBackends FullExportBackends(KvState& S, Platform& P, const YearEndPrintHeader& yearEnd) {
  ExportBackends b;
  b.xls = XlsBytes;
  b.pdf = [&S, &P, yearEnd](ExportSubject subject, std::string& out, std::string& error) {
    const PrintLayout L =
        subject == ExportSubject::Schedule ? SchedulePrintout(S, true, 0, 0) : YearEndPrintout(S, yearEnd);
    return LayoutPdfBytes(L, S, P, out, error);
  };
  return b;
}

}  // namespace kv
