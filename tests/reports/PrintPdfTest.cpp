#include <QApplication>

#include <regex>

#include "core/Pictures.h"
#include "reports/PrintRender.h"
#include "reports/Summary.h"
#include "reports/YearEnd.h"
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

// A printed word with its box in points, as pdftotext -bbox gives it.
struct Word {
  double x0, y0, x1, y1;
  std::string text;
};

// Every page's words, and whether every line keeps its words apart and
// inside the page. Words whose middles lie within 2 points form a line.
class PrintedWords {
 public:
  explicit PrintedWords(const std::string& pdf) {
    const ProgramRun r = RunProgram({"pdftotext", "-bbox", pdf, "-"}, 60);
    EXPECT_EQ(r.status, 0) << r.err;
    static const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"),
        word(R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
    std::smatch m;
    for (const std::string& line : Lines(r.out)) {
      if (std::regex_search(line, m, page)) {
        width_ = std::stod(m[1]), height_ = std::stod(m[2]);
        pages_.emplace_back();
      } else if (std::regex_search(line, m, word) && !pages_.empty()) {
        pages_.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
      }
    }
  }

  bool Has(const std::string& text) const {
    for (const auto& page : pages_)
      for (const Word& w : page)
        if (w.text == text) return true;
    return false;
  }

  // Empty when every word lies inside the page and apart from its
  // neighbours; else the first few faults.
  std::string Faults() const {
    std::string faults;
    int shown = 0;
    auto fault = [&](const std::string& f) {
      if (++shown <= 5) faults += f + "\n";
    };
    for (const auto& page : pages_) {
      std::vector<Word> words = page;
      std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
      for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        if (w.x0 < 0 || w.y0 < 0 || w.x1 > width_ || w.y1 > height_) fault("off the page: " + w.text);
        for (std::size_t j = i + 1; j < words.size() && words[j].x0 < w.x1; ++j) {
          const Word& v = words[j];
          const double mid = (w.y0 + w.y1) / 2, vmid = (v.y0 + v.y1) / 2;
          if (std::fabs(mid - vmid) < 2 && v.x0 < w.x1 - 0.1) fault(w.text + " overlaps " + v.text);
        }
      }
    }
    return faults;
  }

 private:
  double width_ = 0, height_ = 0;
  std::vector<std::vector<Word>> pages_;
};

TEST_F(PrintPdfTest, LongScheduleContinuesUnderRepeatedHeadings) {
  Loan l;
  l.years = 10;  // 120 rows: three pages
  l.method = ToCode(DayCount::Exact365);
  l.first = DayNumber(2004, 2, 1);
  Build(l);
  S.sched.LoanLineStr = "Loan / Mortgage with Monthly Payments";
  S.sched.StartBalanceStr = MoneyText20(S, 100000);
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
  Build(Loan{});  // the loan whose cost of credit the printout adds
  const std::map<int, std::string> controls{{20, "01/01/2004  to 12/31/2004"},
                                            {250, "$7,677.60"},
                                            {230, "$5,880.47"},
                                            {240, "$1,797.13"},
                                            {55, "01/01/2004"},
                                            {200, "$100,000.00"},
                                            {75, "12/31/2004"},
                                            {220, "$98,202.87"}};
  const PrintLayout L = SummaryPrintout(S, controls);
  // Title, figures, the loan's cost of credit, the note.
  ASSERT_EQ(L.texts.size(), 4u);
  for (std::size_t i = 1; i < L.texts.size(); ++i) EXPECT_LT(L.texts[i - 1].y, L.texts[i].y);
  const std::string text = PdfText(L);
  EXPECT_NE(text.find("Summary Report"), std::string::npos);
  EXPECT_NE(text.find("01/01/2004 to 12/31/2004"), std::string::npos);
  EXPECT_NE(text.find("Total Payment:"), std::string::npos);
  EXPECT_NE(text.find("$7,677.60"), std::string::npos);
  EXPECT_NE(text.find("Remaining Balance on 12/31/2004:"), std::string::npos);
  EXPECT_NE(text.find("end of day amounts"), std::string::npos);
  EXPECT_NE(text.find("Annual Percentage Rate (APR):"), std::string::npos);
  EXPECT_NE(text.find("Total of Payments:"), std::string::npos);
  // Each figure on the line of its label.
  for (const char* pair : {"Interest payment:", "Principal payment:"}) {
    const std::size_t at = text.find(pair);
    ASSERT_NE(at, std::string::npos);
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find('$'), std::string::npos) << line;
  }
}

// The largest mortgage the program takes: every printout shows every figure
// whole, in columns that keep apart and inside the page, in every table width.
TEST_F(PrintPdfTest, LargestAmountsPrintWhole) {
  const double largest = 999999999999.99;
  auto pdf = [&](const PrintLayout& L) {
    std::string bytes, error;
    EXPECT_TRUE(LayoutPdfBytes(L, S, P, bytes, error)) << error;
    const std::string file = dir.File("largest.pdf");
    WriteFileText(file, bytes);
    return PrintedWords(file);
  };
  auto money = [&](double v, const char* picture) { return TrimBlanks(PictureText(S, v, picture)); };
  S.display.Hdr = {"", "X", "X", "N", "", "", ""};
  for (DayCount method : {DayCount::Exact365, DayCount::Days360}) {
    Loan l;
    l.amount = largest;
    l.rate = 12;
    l.years = 30;
    l.method = ToCode(method);
    l.first = DayNumber(2004, 2, 1);
    Build(l);
    S.sched.LoanLineStr = "Loan / Mortgage with Monthly Payments";
    S.sched.StartBalanceStr = MoneyText20(S, largest);
    S.settings.YE = 12;
    CalculateYearEndData(S);
    const std::size_t last = static_cast<std::size_t>(S.sched.LastN);
    ASSERT_GT(S.sched.Cum_Int[last], 1e12);  // wider still than the amounts
    for (double width : {1, 2, 3, 4})
      for (double cum : {0, 1}) {
        S.display.PrintOptions = {0, 1, cum, width, 1};
        const std::string where = "method " + std::to_string(ToCode(method)) + " width " + std::to_string(width) +
                                  " cum " + std::to_string(cum);
        const PrintedWords schedule = pdf(SchedulePrintout(S, true, 0, 0));
        EXPECT_EQ(schedule.Faults(), "") << where;
        EXPECT_TRUE(schedule.Has(TrimBlanks(S.sched.StartBalanceStr))) << where;
        EXPECT_TRUE(schedule.Has(money(S.sched.Payment[1], "#Intl(,###########.##)"))) << where;
        EXPECT_TRUE(schedule.Has(money(S.sched.Balance[1], "#Intl(,#############.##)"))) << where;
        EXPECT_EQ(schedule.Has("Days"), method != DayCount::Days360) << where;
        EXPECT_EQ(schedule.Has(money(S.sched.Cum_Int[last], "#Intl(,#############.##)")), cum == 1) << where;

        const PrintedWords years = pdf(YearEndPrintout(S, YearEndPrintHeaderOf(S)));
        EXPECT_EQ(years.Faults(), "") << where;
        EXPECT_TRUE(years.Has(money(S.reports.Yearly_Pmt[2], "#Intl(,###########.##)"))) << where;
        EXPECT_TRUE(years.Has(money(S.reports.EOY_Bal[1], "#Intl(,#############.##)"))) << where;
      }
  }

  SummaryOfTerm(S);
  const SummaryFigures f = CalculateSummaryData(S);
  const PrintedWords summary = pdf(SummaryPrintout(S, {{20, f.period},
                                                       {250, MoneyText20(S, f.totalPayment)},
                                                       {230, MoneyText20(S, f.interest)},
                                                       {240, MoneyText20(S, f.principalReduction)},
                                                       {55, f.beginDate},
                                                       {200, MoneyText20(S, f.startBalance)},
                                                       {75, f.endDate},
                                                       {220, MoneyText20(S, f.remainingBalance)}}));
  EXPECT_EQ(summary.Faults(), "");
  EXPECT_TRUE(summary.Has(TrimBlanks(MoneyText20(S, f.totalPayment))));

  const std::string payment = TrimBlanks(MoneyText20(S, S.sched.Payment[1]));
  const PrintedWords calculation = pdf(CalculatorPrintout(S, {{130, "999,999,999,999.99"},
                                                              {140, "12.000"},
                                                              {40, "Remaining Balance"},
                                                              {150, "0.00"},
                                                              {50, "Amortization Period"},
                                                              {160, "30"},
                                                              {60, "Years"},
                                                              {290, payment}}));
  EXPECT_EQ(calculation.Faults(), "");
  EXPECT_TRUE(calculation.Has(payment));
}

}  // namespace
}  // namespace kv::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
