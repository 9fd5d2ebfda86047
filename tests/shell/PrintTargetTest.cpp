#include "shell/PrintTarget.h"

#include <gtest/gtest.h>

#include "platform/ScriptedPlatform.h"

namespace kv {
namespace {

TEST(PrintTargetTest, WhatStopsAJob) {
  struct Case {
    PrinterChoice choice;
    std::vector<std::string> available;
    PrintStop stop;
  } cases[] = {
      {{true, "/home/ann/plan.pdf", ""}, {}, PrintStop::None},
      {{true, "", ""}, {}, PrintStop::NoPrinter},  // the toolkit's fallback without printers
      {{false, "", ""}, {"Office"}, PrintStop::NoPrinter},
      {{false, "", "Office"}, {"Lab", "Office"}, PrintStop::None},
      {{false, "", "Office"}, {"Lab"}, PrintStop::PrinterGone},
      {{false, "", "Office"}, {}, PrintStop::PrinterGone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckPrinter(c.choice, c.available), c.stop) << c.choice.printerName << c.choice.fileName;
}

TEST(PrintTargetTest, MessagesSayWhatHappenedAndWhatToDo) {
  const std::string gone = PrintStopMessage(PrintStop::PrinterGone, "Office Laser");
  EXPECT_NE(gone.find("\"Office Laser\" is not available, so nothing was printed"), std::string::npos);
  for (const std::string& m : {gone, PrintStopMessage(PrintStop::NoPrinter, ""), PrintJobFailedMessage("Office Laser")})
    EXPECT_NE(m.find("Printer Setup"), std::string::npos) << m;
  const std::string file = PrintFileFailedMessage("/media/stick/plan.pdf", "No space left on device");
  EXPECT_NE(file.find("/media/stick/plan.pdf\r\nNo space left on device"), std::string::npos);
}

TEST(PrintTargetTest, SuggestedFileNeverNamesAnExistingOne) {
  ScriptedPlatform P;
  EXPECT_EQ(SuggestedPrintFile(P, "/home/ann", "Year End Report"), "/home/ann/Year End Report.pdf");
  P.existingFiles["/home/ann/Year End Report.pdf"] = true;
  P.existingFiles["/home/ann/Year End Report (2).pdf"] = true;
  EXPECT_EQ(SuggestedPrintFile(P, "/home/ann/", "Year End Report"), "/home/ann/Year End Report (3).pdf");
  EXPECT_EQ(SuggestedPrintFile(P, "", "Summary Report"), "Summary Report.pdf");
}

}  // namespace
}  // namespace kv
