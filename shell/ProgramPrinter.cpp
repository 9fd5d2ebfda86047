#include "shell/ProgramPrinter.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/qt/QtPlatform.h"
#include "shell/FileDialogs.h"
#include "shell/PrintTarget.h"

namespace kv {

namespace {

std::unique_ptr<QPrinter>& Holder() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

// The file chosen in the set-up dialog, not yet printed to: the next
// printout uses it without asking again.
bool& FileJustChosen() {
  static bool chosen = false;
  return chosen;
}

std::unique_ptr<QPrinter> NewPrinter() {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Without a printer the toolkit prints to a PDF file; the program's pages
  // are laid out on Letter paper.
  if (p->outputFormat() == QPrinter::PdfFormat) p->setPageSize(QPageSize(QPageSize::Letter));
  return p;
}

// A job that did not start leaves the toolkit's printer active for good,
// refusing every later change; a new printer with the same settings takes
// its place.
void ReleaseIfBusy() {
  QPrinter& old = ProgramPrinter();
  if (old.printerState() != QPrinter::Active && old.printerState() != QPrinter::Error) return;
  auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (old.outputFormat() == QPrinter::NativeFormat && !old.printerName().isEmpty()) {
    fresh->setPrinterName(old.printerName());
  } else {
    fresh->setOutputFormat(QPrinter::PdfFormat);
    fresh->setOutputFileName(old.outputFileName());
  }
  fresh->setPageLayout(old.pageLayout());
  fresh->setCopyCount(old.copyCount());
  fresh->setCollateCopies(old.collateCopies());
  fresh->setDuplex(old.duplex());
  fresh->setColorMode(old.colorMode());
  Holder() = std::move(fresh);
}

std::vector<std::string> AvailablePrinters() {
  std::vector<std::string> names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(S8(n));
  return names;
}

// The file of this printout: the one just chosen in the set-up dialog, else
// the save dialog's answer ("" when cancelled).
std::string AskPrintFile(Platform& P, const QPrinter& printer, const std::string& document) {
  const std::string chosen = S8(printer.outputFileName());
  if (FileJustChosen()) {
    FileJustChosen() = false;
    return chosen;
  }
  const QFileInfo last(Q(chosen));
  const std::string folder = chosen.empty() ? "" : S8(last.isDir() ? last.absoluteFilePath() : last.absolutePath());
  std::string path = P.SaveFileDialog(ParseFilterText("PDF Documents (*.PDF)|*.PDF|All Files (*.*)|*.*"),
                                      "Print to File", "pdf", SuggestedPrintFile(P, folder, document));
  if (!path.empty() && QFileInfo(Q(path)).suffix().isEmpty()) path += ".pdf";
  return path;
}

PrintResult PrintToFile(Platform& P, const std::string& document, const std::function<bool(QPagedPaintDevice&)>& draw) {
  QPrinter& printer = ProgramPrinter();
  const std::string path = AskPrintFile(P, printer, document);
  if (path.empty()) return PrintResult::Cancelled;
  std::string bytes, error;
  {
    ScopedBusy busy(P);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn;
    {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(300);
      const QPageLayout chosen = printer.pageLayout();
      pdf.setPageLayout(QPageLayout(chosen.pageSize(), chosen.orientation(), QMarginsF(0, 0, 0, 0)));
      pdf.setTitle(Q(document));
      pdf.setCreator("Korvell Plus");
      drawn = draw(pdf);
    }
    bytes.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
    if (!drawn || bytes.empty())
      error = "The PDF document could not be made.";
    else
      WriteFileAtomically(path, bytes, &error);
  }
  if (!error.empty()) {
    P.MessageBox(PrintFileFailedMessage(path, error), kPrintCaption, kButtonsOk, kIconExclamation);
    return PrintResult::Failed;
  }
  // The next printout to a file starts in the same folder.
  printer.setOutputFileName(Q(path));
  return PrintResult::Printed;
}

}  // namespace

QPrinter& ProgramPrinter() {
  if (!Holder()) Holder() = NewPrinter();
  return *Holder();
}

void ResetProgramPrinter() {
  Holder() = NewPrinter();
  FileJustChosen() = false;
}

bool PrinterSetupDialog(QWidget* parent, bool printNow) {
  ReleaseIfBusy();
  QPrintDialog d(&ProgramPrinter(), parent);
  if (!printNow) {
    d.setWindowTitle("Printer Setup");
    // It chooses the printer; the printout starts from the program's own Print.
    if (auto* buttons = d.findChild<QDialogButtonBox*>())
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("&OK");
  }
  const bool accepted = d.exec() == QDialog::Accepted;
  if (accepted) {
    const QPrinter& p = ProgramPrinter();
    FileJustChosen() = p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty();
  }
  return accepted;
}

PrintResult RunPrintJob(Platform& P, const std::string& document, const std::function<bool(QPagedPaintDevice&)>& draw) {
  ReleaseIfBusy();
  QPrinter& printer = ProgramPrinter();
  PrinterChoice choice;
  choice.toFile = printer.outputFormat() == QPrinter::PdfFormat;
  choice.fileName = S8(printer.outputFileName());
  choice.printerName = S8(printer.printerName());
  const PrintStop stop = CheckPrinter(choice, choice.toFile ? std::vector<std::string>{} : AvailablePrinters());
  if (stop != PrintStop::None) {
    P.MessageBox(PrintStopMessage(stop, choice.printerName), kPrintCaption, kButtonsOk, kIconExclamation);
    return PrintResult::Failed;
  }
  if (choice.toFile) return PrintToFile(P, document, draw);
  printer.setDocName(Q(document));
  bool started;
  {
    ScopedBusy busy(P);
    started = draw(printer);
  }
  if (!started || printer.printerState() == QPrinter::Error) {
    ReleaseIfBusy();
    P.MessageBox(PrintJobFailedMessage(choice.printerName), kPrintCaption, kButtonsOk, kIconExclamation);
    return PrintResult::Failed;
  }
  return PrintResult::Printed;
}

void PrintWindowPicture(Platform& P, QWidget* parent, QWidget* window) {
  if (!window || !PrinterSetupDialog(parent, true)) return;
  const QPixmap picture = window->grab();
  RunPrintJob(P, "Window", [&picture](QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawPixmap(0, 0, picture);
    return true;
  });
}

}  // namespace kv
