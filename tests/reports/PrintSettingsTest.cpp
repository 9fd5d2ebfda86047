#include "reports/PrintSettings.h"
#include "tests/reports/ExportTestSupport.h"

namespace kv::test {
namespace {

using PrintSettingsTest = ScheduleTest;

TEST_F(PrintSettingsTest, PrintOptionsOpenFollowTheRowsChoiceAndStore) {
  S.display.PrintOptions = {0, 0, 1, 4, 1};
  PrintChoices c = OpenPrintChoices(S);
  EXPECT_EQ(c.width, 4);
  EXPECT_FALSE(c.grid);
  EXPECT_TRUE(c.cumInterest);
  EXPECT_TRUE(c.footnotes && c.footnotesEnabled);
  EXPECT_TRUE(c.portrait);
  EXPECT_EQ(c.copies, 1);
  RowsChosen(S, c, false);
  EXPECT_FALSE(c.footnotes || c.footnotesEnabled);
  RowsChosen(S, c, true);
  EXPECT_TRUE(c.footnotes);

  c.width = 1;
  c.grid = true;
  c.allRows = false;
  StorePrintChoices(S, c, true);
  EXPECT_EQ(S.display.PrintOptions, (Numbers{0, 1, 1, 1, 1}));
  EXPECT_FALSE(S.reports.PrintAllRows);
  S.reports.PrintAllRows = true;
  StorePrintChoices(S, c, false);  // the Year End Report has no rows choice
  EXPECT_TRUE(S.reports.PrintAllRows);
}

TEST_F(PrintSettingsTest, CopiesTakeDigitsOnly) {
  struct Case {
    const char* text;
    int copies;
    bool message;
  };
  for (const Case& c :
       {Case{"3", 3, false}, Case{" 1 2 ", 12, false}, Case{"0", 1, false}, Case{"", 1, false}, Case{"2x", 1, true},
        Case{"-4", 1, true}, Case{"0000000002", 2, false}, Case{"1234567890", 1, true}, Case{"1e3", 1, true}}) {
    const CopiesEntry read = CopiesFromText(c.text);
    EXPECT_EQ(read.copies, c.copies) << c.text;
    EXPECT_EQ(read.outcome.kind, c.message ? OutcomeKind::BadInput : OutcomeKind::Accepted) << c.text;
    ASSERT_EQ(read.outcome.messages.size(), c.message ? 1u : 0u) << c.text;
    if (c.message) {
      EXPECT_EQ(read.outcome.messages[0].text, std::string(c.text) + "\r\nis not a valid entry");
      EXPECT_EQ(read.outcome.messages[0].caption, "Error");
    }
  }
}

TEST_F(PrintSettingsTest, HeaderChoicesRoundTrip) {
  struct Case {
    Texts hdr;
    HeaderArrangement arrangement;
  };
  const Case cases[] = {
      {{"", "B", "A", "Y", "Since 1952", "", ""}, HeaderArrangement::Banner},
      {{"", "L", "L", "N", "", "Lakeside", "12 Shore Rd"}, HeaderArrangement::Lines},
      {{"", "LL", "B", "N", "", "Lakeside", ""}, HeaderArrangement::LogoLines},
      {{"", "X", "X", "N", "", "", ""}, HeaderArrangement::None},
  };
  for (const Case& c : cases) {
    S.display.Hdr = c.hdr;
    const HeaderChoices h = OpenHeaderChoices(S);
    EXPECT_EQ(ArrangementOf(h), c.arrangement) << c.hdr[1];
    S.display.Hdr = {"", "?", "?", "?", "?", "?", "?"};
    StoreHeaderChoices(S, h);
    EXPECT_EQ(S.display.Hdr, c.hdr);
  }
  // Text lines never carry the extra banner line.
  S.display.Hdr = {"", "L", "X", "Y", "", "", ""};
  EXPECT_FALSE(OpenHeaderChoices(S).extraLine);
}

TEST_F(PrintSettingsTest, CustomerCaptionLine) {
  struct Case {
    const char* name;
    const char* number;
    std::string caption;
  };
  for (const Case& c :
       {Case{" Ann Lee ", " M-7 ", "Name:  Ann Lee" + std::string(20, ' ') + "Mortgage No.:  M-7"},
        Case{"Ann Lee", "", "Name:  Ann Lee"}, Case{"", "M-7", "Mortgage No.:  M-7"}, Case{"  ", "", ""}}) {
    StoreCustomer(S, {c.name, c.number, " 1 Main St ", "", "Springfield", "IL", "62701", "", "", "", "", ""});
    EXPECT_EQ(S.display.CustText, c.caption);
    EXPECT_EQ(S.display.Customer[3], "1 Main St");
  }
}

}  // namespace
}  // namespace kv::test
