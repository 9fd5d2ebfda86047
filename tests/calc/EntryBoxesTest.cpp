/*
 * Tests the entry-box readers and formatters against regional presets. Read sends each typed text
 * to the money, percent, number or count reader. Each table case loads its locale's preset, then
 * checks the value, whether the entry is valid and, for rejected text, the fields of the error
 * message. Separate tests cover separators of several bytes and the text the box formatters write
 * back.
 */
#include <gtest/gtest.h>

#include "calc/EntryBoxes.h"
#include "platform/RegionalPresets.h"
#include "platform/ScriptedPlatform.h"

namespace kv {
namespace {

// Picks which reader Read calls. Count is the only one that takes no regional settings.
enum class Box { Money, Percent, Number, Count };

struct ReadCase {
  const char* locale;
  Box box;
  std::string typed;
  // A case is checked against this value even when it is rejected, so a reported case must name
  // the sentinel its reader returns.
  double expected;  // kInvalidEntry / kInvalidCount for a reported entry
  // True when the entry must fail valid() and carry the error message checked below.
  bool reported;
};

// Passes the preset's decimal and grouping separators to the money, percent and number readers,
// and the currency symbol to money only.
EntryValue Read(const RegionalSettings& r, Box box, const std::string& typed) {
  switch (box) {
    case Box::Money: return MoneyEntry(typed, r.decimalSep, r.thousandsSep, r.currencySymbol);
    case Box::Percent: return PctEntry(typed, r.decimalSep, r.thousandsSep);
    case Box::Number: return NumEntry(typed, r.decimalSep, r.thousandsSep);
    case Box::Count: return CountEntry(typed);
  }
  return {};
}

TEST(EntryBoxesTest, ReadersTakeRegionalNotationAndReportEverythingElse) {
  const ReadCase cases[] = {
      {"en_US", Box::Money, "$1,234.56", 1234.56, false},
      {"en_US", Box::Money, " 1 234.5 ", 1234.5, false},
      {"en_US", Box::Money, "", 0, false},
      {"en_US", Box::Money, ".5", 0.5, false},
      {"en_US", Box::Money, "12.3.4", kInvalidEntry, true},
      {"en_US", Box::Money, "-5", kInvalidEntry, true},
      {"en_US", Box::Money, "12a", kInvalidEntry, true},
      {"en_US", Box::Money, "5%", kInvalidEntry, true},
      {"en_US", Box::Money, std::string(400, '9'), kInvalidEntry, true},  // beyond any double
      {"de_DE", Box::Money, "1.234,56", 1234.56, false},
      {"de_DE", Box::Money, "1,234.56", 1.23456, false},  // the full stop groups, the comma is the point
      {"de_DE", Box::Money, "\u20AC 1.234,56", 1234.56, false},
      {"de_DE", Box::Money, "1.234,56 \u20AC", 1234.56, false},
      {"de_DE", Box::Money, "1,2,3", kInvalidEntry, true},
      {"fr_FR", Box::Money, "1\u202F234,56 \u20AC", 1234.56, false},
      {"fr_FR", Box::Money, "1 234,56", 1234.56, false},
      {"fr_FR", Box::Money, "1\u00A0234,56", 1234.56, false},
      {"sv_SE", Box::Money, "1\u00A0234,50 kr", 1234.5, false},
      {"ja_JP", Box::Money, "\uFFE5250,000", 250000, false},
      {"en_US", Box::Percent, "7.5%", 7.5, false},
      {"en_US", Box::Percent, "7.5 %", 7.5, false},
      {"en_US", Box::Percent, "%7.5", kInvalidEntry, true},
      {"en_US", Box::Percent, "7%5", kInvalidEntry, true},
      {"en_US", Box::Percent, "7.5%%", kInvalidEntry, true},
      {"de_DE", Box::Percent, "7,25 %", 7.25, false},
      {"fr_FR", Box::Percent, "6,125\u202F%", 6.125, false},
      {"en_US", Box::Number, "25", 25, false},
      {"en_US", Box::Number, "7%", kInvalidEntry, true},
      {"de_DE", Box::Number, "2,5", 2.5, false},
      {"sv_SE", Box::Number, "1\u00A0000,25", 1000.25, false},
      {"en_US", Box::Count, "12", 12, false},
      {"en_US", Box::Count, " 1 2 ", 12, false},
      {"en_US", Box::Count, "", 0, false},
      {"en_US", Box::Count, "1.5", kInvalidCount, true},
      {"en_US", Box::Count, "-2", kInvalidCount, true},
  };
  for (const auto& c : cases) {
    RegionalSettings r;
    // ASSERT ends the test if a locale has no preset, since its cases would otherwise be read with
    // default settings.
    ASSERT_TRUE(RegionalPreset(c.locale, r)) << c.locale;
    const EntryValue v = Read(r, c.box, c.typed);
    EXPECT_DOUBLE_EQ(v.value, c.expected) << c.locale << " [" << c.typed << "]";
    // ASSERT stops at the first wrong verdict, because the message fields below mean something
    // only when an entry is rejected.
    ASSERT_EQ(v.valid(), !c.reported) << c.locale << " [" << c.typed << "]";
    if (c.reported) {
      // The message repeats the typed text as it stands, then CRLF: "12a" gives "12a\r\nis not a
      // valid entry".
      EXPECT_EQ(v.invalid.text, c.typed + "\r\nis not a valid entry");
      EXPECT_EQ(v.invalid.caption, "Error");
      EXPECT_EQ(v.invalid.buttons, kButtonsOk);
      EXPECT_EQ(v.invalid.icon, kIconNone);
    }
  }
}

TEST(EntryBoxesTest, SeparatorsOfSeveralBytesAreReadWhole) {
  // An Arabic decimal separator (two bytes) and a grouping mark of three bytes.
  const EntryValue number = NumEntry("1\u066C234\u066B5", "\u066B", "\u066C");
  // The money reader drops the three-letter symbol "CHF" and reads the three-byte grouping mark as
  // a single separator.
  const EntryValue money = MoneyEntry("CHF 1\u2019234.50", ".", "\u2019", "CHF");
  EXPECT_DOUBLE_EQ(number.value, 1234.5);
  EXPECT_DOUBLE_EQ(money.value, 1234.5);
  EXPECT_TRUE(number.valid() && money.valid());
}

TEST(EntryBoxesTest, BoxFormattersDropTrailingZerosButKeepTheField) {
  struct Case {
    double value;
    const char* sep;
    bool percent;
    std::string expected;
  };
  // The integer part is padded to three characters ("  3", " 25", "100", " -7.5"). Numbers round
  // to two decimals (1234.567 gives "1234.57"), while percents keep up to twelve.
  const Case cases[] = {
      {25, ",", false, " 25"},
      {7.5, ",", false, "  7,5"},
      {100, ".", false, "100"},
      {2.50, ".", false, "  2.5"},
      {3, ".", false, "  3"},
      {0, ".", false, "  0"},
      {1234.567, ".", false, "1234.57"},
      {-7.5, ".", false, " -7.5"},
      {7.5, "\u066B", false, "  7\u066B5"},
      {0.125, ",", true, "  0,125"},
      {7.25, ".", true, "  7.25"},
      {6, ".", true, "  6"},
      {6.123456789012345, ".", true, "  6.123456789012"},
  };
  for (const auto& c : cases) {
    // Both formatters take the separator as a string, so the two-byte Arabic mark goes into the
    // text whole.
    const std::string text = c.percent ? FmtPctBx(c.value, c.sep) : FmtNumBx(c.value, c.sep);
    EXPECT_EQ(text, c.expected) << c.value;
  }
}

}  // namespace
}  // namespace kv
