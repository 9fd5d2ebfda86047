#pragma once
// Where a print job goes and what stops it, decided before any page is drawn,
// and what the user is told when a job cannot go where it should.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kv {

// The program printer as its set-up left it.
struct PrinterChoice {
  bool toFile = false;      // "Print to File (PDF)"
  std::string fileName;     // the file chosen with it; "" when none was
  std::string printerName;  // the printer chosen; "" when none was
};

enum class PrintStop { None, NoPrinter, PrinterGone };

// NoPrinter: neither a printer nor a file was chosen (on a computer without
// printers the toolkit falls back to a file it has no name for). PrinterGone:
// the chosen printer is not among those available now.
PrintStop CheckPrinter(const PrinterChoice& choice, const std::vector<std::string>& available);

inline constexpr const char* kPrintCaption = "Print";

std::string PrintStopMessage(PrintStop stop, const std::string& printerName);
// The printer refused to start the job.
std::string PrintJobFailedMessage(const std::string& printerName);
// The printout could not be written to the file.
std::string PrintFileFailedMessage(const std::string& path, const std::string& error);

// The printout's own name as a file in `folder` ("Year End Report.pdf"),
// numbered ("Year End Report (2).pdf") when that file exists already.
std::string SuggestedPrintFile(Platform& P, const std::string& folder, const std::string& document);

}  // namespace kv
