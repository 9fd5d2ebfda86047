#include "shell/PrintTarget.h"

#include <algorithm>

namespace kv {

namespace {

const char* const kWhatToDo = "choose Printer Setup to select a printer or Print to File (PDF), then print again.";

}  // namespace

PrintStop CheckPrinter(const PrinterChoice& choice, const std::vector<std::string>& available) {
  if (choice.toFile) return choice.fileName.empty() ? PrintStop::NoPrinter : PrintStop::None;
  if (choice.printerName.empty()) return PrintStop::NoPrinter;
  const bool there = std::find(available.begin(), available.end(), choice.printerName) != available.end();
  return there ? PrintStop::None : PrintStop::PrinterGone;
}

std::string PrintStopMessage(PrintStop stop, const std::string& printerName) {
  switch (stop) {
    case PrintStop::NoPrinter:
      return std::string("No printer has been set up, so nothing was printed.\r\n\r\nPlease ") + kWhatToDo;
    case PrintStop::PrinterGone:
      return "The printer \"" + printerName +
             "\" is not available, so nothing was printed.\r\n\r\nPlease check that it is switched on and "
             "connected, or " +
             kWhatToDo;
    case PrintStop::None: break;
  }
  return "";
}

std::string PrintJobFailedMessage(const std::string& printerName) {
  return "The printer \"" + printerName + "\" did not accept the print job, so nothing was printed.\r\n\r\nPlease " +
         kWhatToDo;
}

std::string PrintFileFailedMessage(const std::string& path, const std::string& error) {
  return "The printout could not be written to the file\r\n" + path + "\r\n" + error +
         "\r\n\r\nNothing was printed, and an earlier file of that name is left as it was. Please print again and "
         "choose another file or folder.";
}

std::string SuggestedPrintFile(Platform& P, const std::string& folder, const std::string& document) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  base += document;
  std::string path = base + ".pdf";
  for (int n = 2; n < 1000 && P.FileExists(path); ++n) path = base + " (" + std::to_string(n) + ").pdf";
  return path;
}

}  // namespace kv
