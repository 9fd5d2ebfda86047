#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "reports/PrintDialogs.h"
#include "reports/PrintRender.h"
#include "tests/reports/ExportTestSupport.h"
#include "tests/support/TempDir.h"

namespace kv::test {
namespace {

template <class W = QWidget>
W* Control(QWidget& dialog, int id) {
  W* w = dialog.findChild<W*>(QString("c%1").arg(id));
  EXPECT_NE(w, nullptr) << "control " << id;
  return w;
}

class PrintDialogsTest : public ScheduleTest {};

TEST_F(PrintDialogsTest, PrintOptionsForTheScheduleAndTheYearEndReport) {
  S.display.PrintOptions = {0, 1, 0, 3, 1};
  ProgramPrinter().setCopyCount(4);
  ProgramPrinter().setPageOrientation(QPageLayout::Landscape);
  PrintOptionsDialog d(S, P, PrintSubject::Schedule, [] { return PrintLayout{}; });
  EXPECT_EQ(ProgramPrinter().copyCount(), 1);  // reset on opening
  EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_TRUE(Control<QRadioButton>(d, 32)->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(d, 20)->isChecked());
  auto* notes = Control<QCheckBox>(d, 25);
  EXPECT_TRUE(notes->isChecked() && notes->isEnabled());
  Control<QRadioButton>(d, 51)->click();
  EXPECT_FALSE(notes->isChecked() || notes->isEnabled());
  EXPECT_EQ(S.display.PrintOptions[4], 1);  // the rule is no choice of the user
  Control<QRadioButton>(d, 50)->click();
  EXPECT_TRUE(notes->isChecked() && notes->isEnabled());
  notes->click();
  EXPECT_EQ(S.display.PrintOptions[4], 0);  // stored at once

  auto* copies = Control<QLineEdit>(d, 64);
  copies->setText("2x");
  emit copies->editingFinished();
  ASSERT_NE(P.LastMessage(), nullptr);
  EXPECT_EQ(P.LastMessage()->text, "2x\r\nis not a valid entry");
  copies->setText(" 3");
  emit copies->editingFinished();
  EXPECT_EQ(ProgramPrinter().copyCount(), 3);

  Control<QRadioButton>(d, 30)->click();
  Control<QRadioButton>(d, 51)->click();
  Control<QRadioButton>(d, 62)->click();
  Control<QPushButton>(d, 1)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(S.display.PrintOptions, (Numbers{0, 1, 0, 1, 0}));
  EXPECT_FALSE(S.reports.PrintAllRows);
  EXPECT_EQ(ProgramPrinter().pageLayout().orientation(), QPageLayout::Landscape);

  // The Year End Report's dialog has no rows choice and no footnote box.
  PrintOptionsDialog y(S, P, PrintSubject::YearEnd, [] { return PrintLayout{}; });
  EXPECT_EQ(y.findChild<QWidget*>("c500"), nullptr);
  for (int id : {50, 51, 25}) EXPECT_TRUE(Control(y, id)->isHidden()) << id;

  // Cancel stores nothing.
  PrintOptionsDialog c(S, P, PrintSubject::Schedule, [] { return PrintLayout{}; });
  Control<QCheckBox>(c, 10)->click();
  Control<QPushButton>(c, 2)->click();
  EXPECT_EQ(c.result(), QDialog::Rejected);
  EXPECT_EQ(S.display.PrintOptions[1], 1);
}

TEST_F(PrintDialogsTest, ThePrinterPrintsTheLayout) {
  Loan l;
  l.years = 1;
  Build(l);
  S.display.Hdr = {"", "X", "X", "N", "", "", ""};
  TempDir dir;
  const std::string pdf = dir.File("printed.pdf");
  ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
  ProgramPrinter().setOutputFileName(QString::fromStdString(pdf));
  P.dialogPaths = {pdf};
  ASSERT_EQ(PrintOnProgramPrinter(SchedulePrintout(S, true, 0, 0), S, P, "Amortization Schedule"),
            PrintResult::Printed);
  const ProgramRun r = RunProgram({"pdftotext", "-layout", pdf, "-"}, 60);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Amortization Schedule for a"), std::string::npos);
  EXPECT_NE(r.out.find(S.sched.Date[12]), std::string::npos);
}

TEST_F(PrintDialogsTest, HeaderSetupArrangementsAndStoring) {
  S.display.Hdr = {"", "LL", "L", "N", "", "Lakeside Lending", "12 Shore Road"};
  HeaderSetupDialog d(S, P);
  EXPECT_TRUE(Control<QRadioButton>(d, 20)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(d, 25)->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(d, 40)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(d, 50)->isChecked());
  EXPECT_FALSE(Control(d, 250)->isHidden());
  EXPECT_TRUE(Control(d, 120)->isHidden());
  EXPECT_EQ(Control<QLineEdit>(d, 230)->text(), "Lakeside Lending");

  Control<QRadioButton>(d, 10)->click();  // banner
  EXPECT_FALSE(Control(d, 120)->isHidden());
  EXPECT_TRUE(Control(d, 230)->isHidden());
  EXPECT_TRUE(Control(d, 130)->isHidden());
  EXPECT_FALSE(Control(d, 25)->isEnabled());
  Control<QCheckBox>(d, 70)->click();
  EXPECT_FALSE(Control(d, 130)->isHidden());
  EXPECT_EQ(S.display.Hdr[3], "Y");  // stored at once
  Control<QPushButton>(d, 2)->click();
  EXPECT_EQ(S.display.Hdr[1], "LL");  // Cancel keeps the rest
  EXPECT_EQ(S.display.Hdr[3], "Y");

  HeaderSetupDialog e(S, P);
  Control<QRadioButton>(e, 30)->click();
  EXPECT_TRUE(Control(e, 40)->isHidden());
  Control<QPushButton>(e, 1)->click();
  EXPECT_EQ(S.display.Hdr[1], "X");
  EXPECT_EQ(S.display.Hdr[2], "L");
}

TEST_F(PrintDialogsTest, CustomerDialogStoresTrimmedTextsOnOk) {
  S.display.Customer[1] = "Old Name";
  CustomerDialog d(S);
  EXPECT_EQ(Control<QLineEdit>(d, 110)->text(), "Old Name");
  Control<QLineEdit>(d, 110)->setText("  Ann Lee ");
  Control<QLineEdit>(d, 120)->setText("M-7");
  Control<QLineEdit>(d, 350)->setText(" 62701 ");
  Control<QPushButton>(d, 1)->click();
  EXPECT_EQ(S.display.Customer[1], "Ann Lee");
  EXPECT_EQ(S.display.Customer[12], "62701");
  EXPECT_EQ(S.display.CustText, "Name:  Ann Lee" + std::string(20, ' ') + "Mortgage No.:  M-7");

  CustomerDialog c(S);
  Control<QLineEdit>(c, 110)->setText("Someone Else");
  Control<QPushButton>(c, 2)->click();
  EXPECT_EQ(S.display.Customer[1], "Ann Lee");
}

}  // namespace
}  // namespace kv::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
