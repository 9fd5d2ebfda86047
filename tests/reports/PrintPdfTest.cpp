#include <QApplication>

#include "reports/PrintRender.h"
#include "schedule/CalcBridge.h"
#include "schedule/Edits.h"
#include "tests/reports/ExportTestSupport.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

class PrintPdfTest : public ScheduleTest {
 protected:
  // The printout as pdftotext reads it, pages separated by form feeds.
  std::string PdfText(const PrintLayout& L) {
    std::string bytes, error;
    EXPECT_TRUE(LayoutPdfBytes(L, S, P, bytes, error)) << error;
    const std::string pdf = dir.File("p.pdf");
    WriteFileText(pdf, bytes);
    if (const char* keep = std::getenv("KV_KEEP_PDF")) WriteFileText(keep, bytes);
    const ProgramRun r = RunProgram({"pdftotext", "-layout", pdf, "-"}, 60);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
  TempDir dir;
};

TEST_F(PrintPdfTest, LongScheduleContinuesUnderRepeatedHeadings) {
  Loan l;
  l.years = 10;  // 120 rows: three pages
  l.method = ToCode(DayCount::Exact365);
  l.first = DayNumber(2004, 2, 1);
  Build(l);
  S.sched.T40Str = "Loan / Mortgage with Monthly Payments";
  S.sched.T80Str = MoneyText20(S, 100000);
  S.display.Hdr = {"", "L", "A", "N", "", "Lakeside Lending", "12 Shore Road"};
  S.display.Customer[1] = "Ann Lee";
  S.display.Customer[2] = "M-7";
  S.display.Customer[5] = "Springfield";
  S.display.Customer[6] = "IL";
  S.display.Customer[7] = "62701";
  FootnoteProc(session, S.sched.Date[3], "Rate agreed by letter");
  const std::string text = PdfText(SchedulePrintout(S, true, 0, 0));
  EXPECT_NE(text.find("Amortization Schedule for a Loan / Mortgage with Monthly Payments"), std::string::npos);
  EXPECT_NE(text.find("Lakeside Lending"), std::string::npos);  // the banner window's text lines
  EXPECT_NE(text.find("Mortgage No.: M-7"), std::string::npos);
  EXPECT_NE(text.find("Springfield, IL"), std::string::npos);
  EXPECT_NE(text.find("62701"), std::string::npos);
  const int pages = Count(text, "\f");
  EXPECT_GE(pages, 2);
  EXPECT_EQ(Count(text, "Principal"), pages);  // the headings on every page
  EXPECT_NE(text.find(S.sched.Date[120]), std::string::npos);
  EXPECT_NE(text.find("Notes:"), std::string::npos);
  EXPECT_NE(text.find("Rate agreed by letter"), std::string::npos);
  EXPECT_NE(text.find("Days"), std::string::npos);
}

TEST_F(PrintPdfTest, NoHeaderAndTheYearEndReport) {
  Loan l;
  l.years = 3;
  Build(l);
  FillYears(S, 3);
  S.display.Hdr = {"", "X", "X", "N", "", "", ""};
  S.display.PrintOptions = {0, 1, 0, 3, 1};
  const std::string text = PdfText(YearEndPrintout(S, {"for Ann Lee", "$100,000.00", "01/01/2004", "3"}));
  EXPECT_NE(text.find("Year End Report for Ann Lee"), std::string::npos);
  EXPECT_NE(text.find("Selected Term:"), std::string::npos);
  EXPECT_NE(text.find("12/31/2006"), std::string::npos);
  EXPECT_EQ(text.find("Cum.Int."), std::string::npos);  // the option leaves it out
  EXPECT_EQ(Count(text, "\f"), 1);
}

TEST_F(PrintPdfTest, SummaryBlocksFollowEachOther) {
  const std::map<int, std::string> controls{{20, "01/01/2004  to 12/31/2004"},
                                            {250, "$7,677.60"},
                                            {230, "$5,880.47"},
                                            {240, "$1,797.13"},
                                            {55, "01/01/2004"},
                                            {200, "$100,000.00"},
                                            {75, "12/31/2004"},
                                            {220, "$98,202.87"}};
  const PrintLayout L = SummaryPrintout(S, controls);
  ASSERT_EQ(L.texts.size(), 3u);
  EXPECT_LT(L.texts[0].y, L.texts[1].y);
  EXPECT_LT(L.texts[1].y, L.texts[2].y);
  const std::string text = PdfText(L);
  EXPECT_NE(text.find("Summary Report"), std::string::npos);
  EXPECT_NE(text.find("01/01/2004 to 12/31/2004"), std::string::npos);
  EXPECT_NE(text.find("Total Payment:"), std::string::npos);
  EXPECT_NE(text.find("$7,677.60"), std::string::npos);
  EXPECT_NE(text.find("Remaining Balance on 12/31/2004:"), std::string::npos);
  EXPECT_NE(text.find("end of day amounts"), std::string::npos);
  // Each figure on the line of its label.
  for (const char* pair : {"Interest payment:", "Principal payment:"}) {
    const std::size_t at = text.find(pair);
    ASSERT_NE(at, std::string::npos);
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find('$'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace kv::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
