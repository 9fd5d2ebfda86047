#pragma once
// The one printer of the program: the printer set-up dialog, the print-options
// dialog and every printout use it, and every print job runs through
// RunPrintJob, which never fails silently:
// - no printer, or the chosen one gone: a message says so and what to do;
// - printing to a file asks for the file each time (the set-up dialog's
//   choice serves the next printout once), and writes it atomically;
// - a job that does not start leaves no busy printer behind, so that another
//   printer or a file can be chosen at once.

#include <functional>
#include <string>

#include "platform/Platform.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kv {

QPrinter& ProgramPrinter();
// A new program printer with the defaults of a freshly started program.
void ResetProgramPrinter();

// The printer set-up dialog on the program printer: a printer or Print to
// File (PDF), copies, paper. True when the user chose OK. `printNow`: the
// same dialog as the print dialog of a command that prints at once.
bool PrinterSetupDialog(QWidget* parent, bool printNow = false);

enum class PrintResult { Printed, Cancelled, Failed };

// One print job: `draw` paints every page on the device it is given and
// returns false when it could not begin. `document` names the printout
// ("Year End Report"); it suggests the file name when printing to a file.
PrintResult RunPrintJob(Platform& P, const std::string& document, const std::function<bool(QPagedPaintDevice&)>& draw);

// The standard command "Print Window": the print dialog, then `window` as a
// picture on one page.
void PrintWindowPicture(Platform& P, QWidget* parent, QWidget* window);

}  // namespace kv
