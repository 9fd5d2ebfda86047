/*
 * Describes every popup of the program's menu bars as plain data: item ids, captions, status-line
 * help, initial states and shortcut keys, built from the current KvState. The builders in the
 * anonymous namespace make the item records. Apply patches built popups by popup handle and item
 * id, and this is how the font and width check marks and the per-bar item changes are expressed.
 * For each MenuBar, BarPopups, BarStatusBar, BarUpdates and SelectedFormOf then give the popups it
 * shows, what happens to the status bars, which shared items change state and which form name
 * belongs to it.
 */
#include "shell/MenuModel.h"

#include <cmath>

#include "core/CodeTables.h"

namespace kv {

namespace {

using K = MenuItemDef::Kind;

// Builds a clickable item, enabled and with no help or shortcut unless given. The key string names
// the shortcut separately from any "\t" text shown in the caption, so both must be kept in step by
// hand.
MenuItemDef Item(int id, std::string caption, std::string help = "", ItemState state = ItemState::Enabled,
                 std::string key = "") {
  MenuItemDef d;
  d.id = id;
  d.caption = std::move(caption);
  d.help = std::move(help);
  d.state = state;
  d.key = std::move(key);
  return d;
}

// A separator carries only its kind; id, caption and help keep their defaults.
MenuItemDef Sep() {
  MenuItemDef d;
  d.kind = K::Separator;
  return d;
}

// An entry that opens a child popup. Its handle must match the handle of a SubPopup pushed into
// the same list, e.g. "CalculatorProgramsMenu".
MenuItemDef Sub(std::string handle, std::string caption, std::string help) {
  MenuItemDef d;
  d.kind = K::Submenu;
  d.submenu = std::move(handle);
  d.caption = std::move(caption);
  d.help = std::move(help);
  return d;
}

// Hidden items have no caption; their keys are combinations no visible item uses.
MenuItemDef Hidden(int id, std::string key) {
  MenuItemDef d;
  d.kind = K::Hidden;
  d.id = id;
  d.key = std::move(key);
  return d;
}

// A top-level popup as a bar shows it; the false flag marks it as not a submenu.
PopupDef Popup(std::string handle, std::string caption, std::string help, std::vector<MenuItemDef> items) {
  return PopupDef{std::move(handle), std::move(caption), std::move(help), false, std::move(items)};
}

// A submenu's popup; caption and help stay empty because the Sub entry that opens it carries them.
PopupDef SubPopup(std::string handle, std::vector<MenuItemDef> items) {
  return PopupDef{std::move(handle), "", "", true, std::move(items)};
}

// Help wording by font table index, index 0 reading "the largest font". The array is sized by
// kSheetFontCount so that FontHelp can take any table index.
const char* const kFontHelpWords[kSheetFontCount] = {"the largest font", "a larger font", "a medium size font",
                                                     "a smaller font", "the smallest font"};
// Help wording by width table index. Index 3 reads "narrower width", which WidthHelp may lengthen.
const char* const kWidthHelpWords[kSheetWidthCount] = {"the widest columns", "wider columns", "medium width columns",
                                                       "narrower width"};

// Builds the help of font item i, naming either the Year End Report or the Amortization Schedule.
// Only for the Year End Report's index 2, after check marks are applied and when the size is not
// 12 points, is the article dropped. FontHelp(2, true, true, 10) gives "Selects medium size font
// for the Year End Report Spreadsheet", while FontHelp(2, true, true, 12) keeps "a medium size
// font".
std::string FontHelp(int i, bool yer, bool afterChecks, double points) {
  const char* subject = yer ? "Year End Report" : "Amortization Schedule";
  std::string words = kFontHelpWords[i];
  if (yer && i == 2 && afterChecks && points != 12) words = "medium size font";
  return std::string("Selects ") + words + " for the " + subject + " Spreadsheet";
}

// Same as FontHelp for width item i, but with a lowercase "spreadsheet". The Year End Report's
// index 3 reads "narrower width columns" when the menu is first built. It reads the shorter
// "narrower width" once SheetWidthChecks rebuilds the help with afterChecks true.
std::string WidthHelp(int i, bool yer, bool afterChecks) {
  const char* subject = yer ? "Year End Report" : "Amortization Schedule";
  std::string words = kWidthHelpWords[i];
  if (yer && i == 3 && !afterChecks) words = "narrower width columns";
  return std::string("Selects ") + words + " for the " + subject + " spreadsheet";
}

// One unchecked item per font table row, in table order. A row's reportItem id serves the Year End
// Report and its scheduleItem id the schedule, so the two submenus get distinct ids.
std::vector<MenuItemDef> FontItems(bool yer) {
  std::vector<MenuItemDef> v;
  for (int i = 0; i < kSheetFontCount; ++i) {
    const auto& f = SheetFontTable()[i];
    v.push_back(Item(yer ? f.reportItem : f.scheduleItem, f.caption, FontHelp(i, yer, false, 0), ItemState::Unchecked));
  }
  return v;
}

// Same as FontItems for the width table, with help from WidthHelp.
std::vector<MenuItemDef> WidthItems(bool yer) {
  std::vector<MenuItemDef> v;
  for (int i = 0; i < kSheetWidthCount; ++i) {
    const auto& w = SheetWidthTable()[i];
    v.push_back(Item(yer ? w.reportItem : w.scheduleItem, w.caption, WidthHelp(i, yer, false), ItemState::Unchecked));
  }
  return v;
}

// For each update, every popup whose handle matches, and every regular item there with the id,
// takes the new state. Caption and help change only when the update carries them. Hidden items,
// separators and submenu entries are never touched, an unknown popup or id changes nothing, and a
// later update to the same item overrides an earlier one.
void Apply(std::vector<PopupDef>& defs, const std::vector<ItemUpdate>& updates) {
  for (const auto& u : updates)
    for (auto& p : defs)
      if (p.handle == u.popup)
        for (auto& it : p.items)
          if (it.kind == K::Item && it.id == u.id) {
            it.state = u.state;
            if (u.caption) it.caption = *u.caption;
            if (u.help) it.help = *u.help;
          }
}

// The three launcher items of a File submenu. Each window passes its own ids, so the calculator's
// and the schedule's submenus dispatch separately.
std::vector<MenuItemDef> WindowsAppItems(int calcId, int notepadId, int wordpadId) {
  return {Item(calcId, "&Calculator", "Runs the Calculator."), Item(notepadId, "&Notepad", "Runs Notepad."),
          Item(wordpadId, "Wordpa&d", "Runs Wordpad (or Write if installed.)")};
}

}  // namespace

// Also appended to the caption of the Help menu's home page item.
std::string HomePageAddress() { return "https://korvell-plus.example.org/"; }

// Builds every popup for the current state S. Items given G start grayed; the three that switch
// per window are set later by BarUpdates. The password items and the four sheet font and width
// submenus depend on S. The returned list keeps the order of the pushes, and each Sub handle has
// its SubPopup in the same list.
std::vector<PopupDef> BuildMenuDefinitions(const KvState& S) {
  const auto E = ItemState::Enabled;
  const auto G = ItemState::Grayed;
  std::vector<PopupDef> d;

  // Calculator window.
  d.push_back(
      Popup("CalculatorFileMenu", "&File",
            "Opens Amort. Sched., Documentation and Application files. Print and printer setup.",
            {Item(kItemCalcOpen, "&Open", "Opens a previously saved amortization schedule."),
             Item(kItemCalcCompareOffers, "Co&mpare Offers",
                  "Compares the calculated loan with offers saved in data files, side by side."),
             Sep(), Item(kItemCalcPrintText, "&Print as Text", "Prints entered and calculated data as text."),
             Item(kItemPrintWindow, "Print &Window"), Item(kItemPrinterSetup, "Printer &Setup"), Sep(),
             Sub("CalculatorProgramsMenu", "Windows &Applications", "Opens a commonly needed Windows' application."),
             Sep(), Item(kItemCalcExit, "E&xit Korvell", "Closes the Korvell program.")}));
  // Pushed right after its parent, and found by the handle its Sub entry names.
  d.push_back(SubPopup("CalculatorProgramsMenu",
                       WindowsAppItems(kItemCalcRunCalculator, kItemCalcRunNotepad, kItemCalcRunWordpad)));
  // Mtge Amt. = Rem Bal. starts grayed with its F7 key. Paste and Copy Window use the shared
  // negative ids and get no help text here.
  d.push_back(Popup(
      "CalculatorEditMenu", "&Edit", "Edit Menu",
      {Item(kItemMtgeAmtEqualsRemBal, "&Mtge Amt. = Rem Bal.\tF7",
            "Copies the remaining balance of to the Mortgage Amount text box for susequent calculation.", G, "F7"),
       Item(kItemPaste, "&Paste"),
       Item(kItemClearAll, "Clear A&ll\tShift + Esc", "Clears the data entry text boxes for a new calculation.", E,
            "Shift+Esc"),
       Item(kItemLoanFees, "Loan &Fees...",
            "Enters the points, fees and charges paid with the loan, for its annual percentage rate.", E),
       Sep(), Item(kItemCopyCalcText, "&Copy Text"), Item(kItemCopyWindow, "Copy &Window")}));
  d.push_back(Popup(
      "CalculatorOptionsMenu", "&Options", "Options Menu",
      {Item(kItemCalcMortgageeInfo, "&Mortgagee Info",
            "Use for mortgage number, name and mortgagee address and property address."),
       Item(kItemCalcHeaderSetup, "&Header Setup", "Header for identifying company name and address on print-outs.")}));
  // Frequency items are built enabled with no check state; the Default Selection entry follows a
  // separator.
  d.push_back(Popup("FreqOfPmtMenuKVP", "Freq. Of &Pmt", "Selects the the frequency of payments",
                    {Item(kItemFreqDaily, "&Daily", "Select daily payment period."),
                     Item(kItemFreqWeekly, "&Weekly", "Select weekly payment period."),
                     Item(kItemFreqBiWeekly, "&Bi-Weekly", "Select bi-weekly payment period"),
                     Item(kItemFreqSemiMonthly, "&Semi-Monthly", "Select semi-monthly payment period."),
                     Item(kItemFreqMonthly, "&Monthly", "Select monthly payment period."),
                     Item(kItemFreqBiMonthly, "Bi-Mon&thly", "Select bi-monthly payment period."),
                     Item(kItemFreqQuarterly, "&Quarterly", "Select quarterly payment period."),
                     Item(kItemFreqSemiAnnual, "Semi-An&nual", "Select annual payment period."),
                     Item(kItemFreqAnnual, "&Annual", "Select annual payment period."), Sep(),
                     Item(kItemFreqDefault, "D&efault Selection",
                          "Make the present Frequency of Payment also your default selection.")}));
  d.push_back(
      Popup("CalcModeMenuKVP", "Calc. &Mode", "Selects the missing variable",
            {Item(kItemModePayment, "Calculate &Payment", "Setup for calculating the required payment."),
             Item(kItemModePeriod, "&Amortization Period", "Setup for calculating the duration of the mortgage."),
             Item(kItemModeBalance, "&Remaining Balance",
                  "Setup for calculating the remaining balance at the end of the selected amortization period."),
             Item(kItemModeAmount, "&Starting Balance", "Calculate how much you have to borrow."),
             Item(kItemModeRate, "&Interest Rate", "Calculate the Interest Rate"), Sep(),
             Item(kItemModeDefault, "&Default Selection", "Make the present Mode to be your default selection.")}));
  // Canada, USA, and a submenu holding the other compounding periods listed in TypeOfMtgeSubMenu.
  d.push_back(
      Popup("TypeOfMtgeMenuKVP", "Countr&y", "Selects how often the interest is calculated",
            {Item(kItemCanada, "&Canada", "Canadian law requires calculation to be based on semi-annual compounding."),
             Item(kItemUsa, "&USA", "US Method. The compounding period is the same as the selected payment period"),
             Sub("TypeOfMtgeSubMenu", "&Other Compounding", "Selects how often interest is calculated")}));
  d.push_back(
      SubPopup("TypeOfMtgeSubMenu", {Item(kItemCompoundDaily, "&Daily compounding",
                                          "Select for loans calculated daily. (not necessarily paid daily)"),
                                     Item(kItemCompoundWeekly, "&Weekly compounding",
                                          "Select for loans calculated weekly. (not necessarily paid weekly)"),
                                     Item(kItemCompoundMonthly, "&Monthly compounding",
                                          "Select for loans calculated monthly. (not necessarily paid monthly)"),
                                     Item(kItemCompoundQuarterly, "&Quarterly compounding",
                                          "Select for loans calculated quarterly. (not necessarily paid quarterly)"),
                                     Item(kItemCompoundAnnual, "&Annual compounding ",
                                          "Select for loans calculated yearly. (not necessarily paid yearly)")}));

  // Schedule window.
  d.push_back(Popup(
      "ScheduleFileMenu", "&File", "File Menu",
      {Item(kItemSchedOpen, "&Open", "Opens a previously saved Amortization Schedule"), Sep(),
       Item(kItemSchedSave, "&Save", "Saves the amortization schedule"),
       Item(kItemSchedSaveAs, "Save &As", "Saves the Amortization Schedule in a separate file"),
       Hidden(kItemSheetHeightKey, "Ctrl+Shift+F9"), Sep(),
       Item(kItemPrintSchedule, "Print Amort.Sched.", "Prints the amortization schedule spreadsheet."),
       Item(kItemPrintWindow, "Print &Window"), Sep(),
       Sub("ScheduleProgramsMenu", "W&indows Applications", "Opens a Windows application."), Sep(),
       Item(kItemReturnToCalculator, "&Return to Mtge. Calc.   F5", "Return to the Mortgage Calculator widow", G, "F5"),
       Sep(), Item(kItemSchedExit, "E&xit Korvell", "Closes the Korvell program.")}));
  d.push_back(SubPopup("ScheduleProgramsMenu",
                       WindowsAppItems(kItemSchedRunCalculator, kItemSchedRunNotepad, kItemSchedRunWordpad)));
  // Both Undo items and Delete footnote start grayed. The hidden Ctrl+Shift+F10 item sits among
  // them with no caption.
  d.push_back(Popup(
      "ScheduleEditMenu", "&Edit", "Edit Menu",
      {Item(kItemUndoEdits, "&Undo Edits",
            "Reverses all editing of payments and interest after your last Save, Undo Reset or Locking/Unlocking of "
            "rows.",
            G),
       Item(kItemUndoReset, "Undo &Reset", "Disables Undo capability for all previous payment and interest edits.", G),
       Item(kItemLumpsum, "&Lumpsum payment",
            "Add a lumpsum payment at a selected payment number in the amortization schedule."),
       Item(kItemPaymentSeries, "Series of &payments", "Change the payments from a selected payment number."),
       Item(kItemRateChange, "Change &interest rate", "Change the interest rate from a selected payment number."),
       Item(kItemDeleteRows, "Delete &Selected Row(s)",
            "Deletes selected row(s). Deleting rows changes the payments to 0 for the corresponding dates"),
       Hidden(kItemStatusKey, "Ctrl+Shift+F10"), Sep(),
       Item(kItemCopySchedule, "&Copy amort.sched.", "Copy the amort. sched. as text to the clipboard."),
       Item(kItemCopyWindow, "Copy &Window"), Sep(),
       Item(kItemAddFootnote, "&Add footnote",
            "Permits the entry of a footnote related to a selectable payment number."),
       Item(kItemDeleteFootnote, "&Delete footnote",
            "Deletes a previously entered footnote. Select a footnote first by double clicking the footnote.", G)}));
  // Listed in menu order, which is not id order: CSV (712) comes first and XLS (710) fourth.
  d.push_back(
      Popup("ScheduleExportMenu", "E&xport", "Permits saving of the amortization schedule in various formats",
            {Item(kItemExportCsv, "&Comma Sep. Values (CSV)",
                  "Saves the amortization schedule in ASCII text format with comma separated values."),
             Item(kItemExportTxt, "ASCII &Text File (TXT)", "Saves the amortization schedule in text format."),
             Item(kItemExportDbf, "&Database File (DBF)", "Saves the amortization schedule in DBF database format."),
             Item(kItemExportXls, "&Microsoft Excel File (XLS)",
                  "Saves the amortization schedule in Excel XLS spreadsheet format."),
             Item(kItemExportWks, "&Lotus 123 File (WKS)",
                  "Saves the amortization schedule in Lotus 123 spreadsheet format."),
             Item(kItemExportXlsx, "Excel &Workbook (XLSX)", "Saves the amortization schedule as an Excel workbook."),
             Item(kItemExportPdf, "&PDF Document (PDF)",
                  "Saves the printout of the amortization schedule as a PDF document.")}));
  // True only when SPwdStr has at least five entries and the fifth is exactly "K"; the size check
  // keeps the index in range. Then the create-password item is enabled and the remove/change item
  // grayed, otherwise the reverse, and the remove/change help wording differs between the two
  // cases.
  const bool noPassword = S.sched.SPwdStr.size() > 4 && S.sched.SPwdStr[4] == "K";
  // Show Footnotes starts grayed with its F9 key; among the bars, BarUpdates enables it only for
  // the schedule.
  d.push_back(Popup(
      "ScheduleOptionsMenu", "&Options", "Options Menu",
      {Item(kItemShowFootnotes, "Show &Footnotes\tF9",
            "Shows footnotes. Scroll bars appear if there are many footnotes.", G, "F9"),
       Sep(), Sub("ScheduleFontMenu", "Spreadsheet Font", "Selects the font for the Amortization Schedule Spreadsheet"),
       Sub("ScheduleWidthMenu", "Spreadsheet Column Width",
           "Selects the Column Width for the Amortization Schedule Spreadsheet"),
       Sep(),
       Item(kItemSchedMortgageeInfo, "&Mortgagee Info",
            "Use for mortgage number, name and mortgagee address and property address."),
       Item(kItemSchedHeaderSetup, "&Header Setup", "Header for identifying company name and address on print-outs."),
       Sep(),
       Item(kItemLockRows, "Lock/Unlock Rows",
            "Enables/Disables editing of Date, Interest And Payment fields for selected rows"),
       Item(kItemCreatePassword, "Get &password protection for (un)locking rows",
            "Select a Password number for (un)locking of rows.", noPassword ? E : G),
       Item(kItemChangePassword, "Remove, change or retrieve a lost password",
            noPassword ? "Brings up a dialog box for removing, changing and retrieving a lost passwords."
                       : "Brings up a dialog box for removing, changing and retrieving of lost passwords.",
            noPassword ? G : E),
       Hidden(kItemRemovePasswordKey, "Ctrl+Alt+Shift+P")}));
  // Both submenus start all unchecked; the Apply calls after the last Year End popup set their
  // check marks from S.
  d.push_back(SubPopup("ScheduleFontMenu", FontItems(false)));
  d.push_back(SubPopup("ScheduleWidthMenu", WidthItems(false)));
  d.push_back(Popup(
      "ScheduleChartsMenu", "&Charts", "Shows the selected term of the mortgage in bar-, line-, or pie chart ",
      {Item(kItemAmortBarChart, "Amort.&Bar Chart",
            "Displays remaining balance and cumulative interest in a bar chart. A bar is shown for each payment"),
       Item(kItemAmortLineChart, "Amort. &Line Chart",
            "Displays a payments line chart. The chart displays cumulative payment, interest portion, principal "
            "portion and remaining balance."),
       Item(kItemPaymentsBarChart, "&Payments Bar Chart",
            "Displays non cumulative interest, principal and total payments in a bar chart. A bar is shown for each "
            "payment"),
       Item(kItemPaymentsPieChart, "&Cum. Payments Pie Chart",
            "Displays distribution of cumulative interest and principal in a pie chart.")}));
  d.push_back(Popup(
      "ScheduleReportMenu", "&Report", "Summarizes the mortgage in a report",
      {Item(kItemYearEndReport, "&Year End Report", "Displays Year End Report"), Sep(),
       Item(kItemSummaryTerm, "Summary Report Sel'd &Term",
            "Displays a summary report for the term selected in the amortization schedule setup"),
       Item(kItemSummaryRows, "Summary Report Sel'd &Rows",
            "Displays a summary report for the highlited rows in the amortization schedule. Rows can be highlited "
            "by dragging the mouse."),
       Sep(),
       Item(kItemSchedCompareOffers, "&Compare Offers",
            "Compares this schedule with offers saved in data files, side by side.")}));

  // Help, shared by every bar.
  d.push_back(
      Popup("KVHelpMenu", "&Help", "Selects online Help and information on Korvell",
            {Item(kItemHelpContents, "&Contents   F1", "Displays an Index of Online Help topics", E, "F1"), Sep(),
             Item(kItemHelpCalcKeys, "Calculator &Keyboard",
                  "Lists the function of keys used while the Mortgage Calculator window is active"),
             Item(kItemHelpCalcMenus, "Calculator &Menus ",
                  "Lists the function of Menus and Menu items of the Mortgage Calculator window"),
             Sep(),
             Item(kItemHelpSchedKeys, "Amort. Sched. Ke&yboard",
                  "Lists the function of keys used while the Amortization Schedule window is active"),
             Item(kItemHelpSchedMenus, "Amort. &Sched. Menus",
                  "Lists the function of Menus and Menu items of the Amortization Schedule  window"),
             Item(kItemHelpEditing, "Amort. Sched. &Editing",
                  "General information on how to edit the amortization schedule. Payment changes and much more."),
             Sep(), Sub("KVHelpSubMenu2", "KV Plus &Documentation.", "Opens a Korvell documentation file"), Sep(),
             Item(kItemHomePage, "Home   " + HomePageAddress(), "Selects web site Home page"), Sep(),
             Item(kItemAbout, "&About Korvell ", "Displays Korvell program version and copyright information")}));
  // The documentation submenu, opened from the Help popup's KVHelpSubMenu2 entry.
  d.push_back(
      SubPopup("KVHelpSubMenu2",
               {Item(kItemReadmeFile, "KV Plus &Readme File", "Selects Korvell read me file. (kvreadme.txt)"),
                Item(kItemInfoFile, "KV Plus &Info", "Opens file kvp-info.txt which describes KV Plus in detail")}));

  // Chart and Facts, charts, Summary report, about screen.
  d.push_back(Popup(
      "ChartAndFactsMenu", "&Select", "",
      {Item(kItemPrintWindow, "&Print Window"), Item(kItemPrinterSetup, "Printer &Setup"), Sep(),
       Item(kItemCopyWindow, "&Copy Window"), Sep(),
       Item(kItemCafHideKey, "Hide &Key",
            "Hides the key explaining the distribution of payments. You can also drag the key with the mouse to "
            "another location."),
       Sep(),
       Item(kItemCafReturn, "&Return to Mtge. Calc.   F4", "Return to the Mortgage Calculator window.", G, "F4")}));
  // The chart window repeats the four chart kinds with chart-local ids, next to the shared print,
  // printer and copy items.
  d.push_back(
      Popup("ChartMenu", "&Select", "",
            {Item(kItemChartHideKey, "Hide &Key"), Sep(), Item(kItemPrintWindow, "&Print Window"),
             Item(kItemPrinterSetup, "Printer &Setup"), Sep(), Item(kItemCopyWindow, "&Copy Window"), Sep(),
             Item(kItemChartAmortBar, "Amort.&Bar Chart"), Item(kItemChartAmortLine, "Amort. &Line Chart"),
             Item(kItemChartPaymentsBar, "P&ayments Bar Chart"),
             Item(kItemChartPaymentsPie, "C&um. Payments Pie Chart"), Sep(), Item(kItemChartExit, "E&xit Chart")}));
  // The summary report has its own Print Window id with help text, while Printer Setup and Copy
  // Window use the shared ids.
  d.push_back(Popup("ReportMenu", "S&elect", "",
                    {Item(kItemSummaryPrintText, "&Print as Text", "Prints Summary Report data as text."),
                     Item(kItemSummaryPrintWindow, "&Print Window", "Print the window as a bitmap picture"),
                     Item(kItemPrinterSetup, "Printer &Setup"), Item(kItemCopyWindow, "Copy &Window"), Sep(),
                     Item(kItemSummaryExit, "E&xit Report", "Returns to the Amortization Schedule window")}));
  // The about screen's single popup has no items, so only its caption shows on the bar.
  d.push_back(Popup("HelpScreenMenu", "Hello - Have a nice day!", "", {}));

  // Year End Report.
  d.push_back(Popup(
      "YearEndFileMenu", "&File", "FileMenu",
      {Item(kItemYerPrint, "&Print", "Prints the Year End Report"), Item(kItemPrintWindow, "Print &Window"), Sep(),
       Item(kItemYerClose, "&Close Year End Report",
            "Closes the Year End Report and returns to the Amortization Schedule")}));
  d.push_back(
      Popup("YearEndEditMenu", "&Edit", "Edit Menu",
            {Item(kItemYerCopyText, "&Copy Text", "Copies the Year End Report as Text to the Clipboard"),
             Item(kItemYerCopyWindow, "Copy &Window", "Copies the Year End Report as a bitmap to the Clipboard")}));
  // The same seven formats as the schedule's Export popup, under the report's own ids.
  d.push_back(Popup(
      "YearEndExportMenu", "E&xport", "Permits saving of the Year End Report in various formats",
      {Item(kItemYerExportCsv, "&Comma Sep. Values (CSV)",
            "Saves the Year End Report in ASCII text format with comma separated values."),
       Item(kItemYerExportTxt, "ASCII &Text File (TXT)", "Saves the Year End Report in text format."),
       Item(kItemYerExportDbf, "&Database File (DBF)", "Saves the Year End Report in DBF database format."),
       Item(kItemYerExportXls, "&Microsoft Excel File (XLS)",
            "Saves the Year End Report in MS Excel spreadsheet format."),
       Item(kItemYerExportWks, "&Lotus 123 File (WKS)", "Saves the Year End Report in Lotus 123 spreadsheet format."),
       Item(kItemYerExportXlsx, "Excel &Workbook (XLSX)", "Saves the Year End Report as an Excel workbook."),
       Item(kItemYerExportPdf, "&PDF Document (PDF)",
            "Saves the printout of the Year End Report as a PDF document.")}));
  // Opens the four Year End submenus built below; each Sub handle matches one SubPopup.
  d.push_back(Popup("YearEndOptionsMenu", "&Options", "Selects the month and day for Year End Report calculation",
                    {Sub("YearEndMonthMenu", "Year End Month", "Selects the last month of the fiscal year"),
                     Sub("YearEndDayMenu", "Year End Day", "Selects the last day of the fiscal year"), Sep(),
                     Sub("YearEndFontMenu", "Spreadsheet Font", "Selects the font for the Year End Report Spreadsheet"),
                     Sub("YearEndWidthMenu", "Spreadsheet Column Width",
                         "Selects the Column Width for the Year End Report Spreadsheet")}));
  // The first column is the caption with its mnemonic; the second is the plain month name used in
  // the help text.
  static const char* const kMonths[12][2] = {
      {"&January", "January"}, {"&February", "February"}, {"&March", "March"},
      {"&April", "April"},     {"Ma&y", "May"},           {"&Ju&ne", "June"},
      {"&Ju&ly", "July"},      {"&Au&gust", "August"},    {"&September", "September"},
      {"&October", "October"}, {"&November", "November"}, {"&December", "December"}};
  std::vector<MenuItemDef> months;
  // Months are numbered 1 to 12 for YearEndMonthItem, and only December (m == 11) starts checked.
  for (int m = 0; m < 12; ++m)
    months.push_back(Item(YearEndMonthItem(m + 1), kMonths[m][0],
                          std::string("Selects ") + kMonths[m][1] + " as the month for ending the fiscal year",
                          m == 11 ? ItemState::Checked : ItemState::Unchecked));
  d.push_back(SubPopup("YearEndMonthMenu", months));
  // The last-payment-day choice starts checked and the last-day-of-year choice unchecked.
  d.push_back(SubPopup("YearEndDayMenu",
                       {Item(kItemYerLastPaymentDay, "Last &payment day of the year",
                             "Selects the last payment day in the fiscal year", ItemState::Checked),
                        Item(kItemYerLastDayOfYear, "Last day of the &year",
                             "Selects the last day. Only available with Exact Day method of mortgage calculation")}));
  d.push_back(SubPopup("YearEndFontMenu", FontItems(true)));
  d.push_back(SubPopup("YearEndWidthMenu", WidthItems(true)));

  // These run after every popup they target is in the list. When the stored size or code matches
  // no table row, the update list is empty and that submenu stays all unchecked.
  Apply(d, SheetFontChecks("ScheduleFontMenu", S.display.AmortSheetFont, false));
  Apply(d, SheetWidthChecks("ScheduleWidthMenu", S.display.AmortSheetColWidth, false));
  Apply(d, SheetFontChecks("YearEndFontMenu", S.display.YearEndReportFont, true));
  Apply(d, SheetWidthChecks("YearEndWidthMenu", S.display.YearEndRepColWidth, true));
  // Offers compared side by side.
  d.push_back(
      Popup("CompareMenu", "S&elect", "",
            {Item(kItemCompareAddOffer, "&Add Offer...", "Opens a data file as one more offer to compare."),
             Item(kItemCompareRemoveOffer, "&Remove Offer",
                  "Removes the offer whose column is selected (the last one when none is)."),
             Sep(), Item(kItemComparePrint, "&Print", "Prints the comparison of the offers."),
             Item(kItemPrinterSetup, "Printer &Setup"), Sep(),
             Item(kItemCompareExportCsv, "Export &CSV...",
                  "Saves the comparison in ASCII text format with comma separated values."),
             Item(kItemCompareExportXlsx, "Export &XLSX...", "Saves the comparison as an Excel workbook."),
             Item(kItemCompareExportPdf, "Export P&DF...", "Saves the printout of the comparison as a PDF document."),
             Sep(), Item(kItemCompareExit, "E&xit Compare", "Closes the comparison and returns.")}));
  // CompareMenu is pushed after the check-mark updates, none of which name it.
  return d;
}

// Finds the first table row whose points equal the size within 1e-9, then emits one update per
// row. The matching row is checked and the rest unchecked, each with its caption restored and its
// help rebuilt with afterChecks true. If the second row's points equal the size, row 1 is checked
// and rows 0, 2 and on are unchecked; a size matching no row yields no updates.
std::vector<ItemUpdate> SheetFontChecks(const std::string& popup, double points, bool yer) {
  int match = -1;
  // The loop stops at the first match, so a size that occurs twice in the table checks only the
  // earlier row.
  for (int i = 0; i < kSheetFontCount && match < 0; ++i)
    if (std::fabs(SheetFontTable()[i].points - points) < 1e-9) match = i;
  std::vector<ItemUpdate> v;
  if (match < 0) return v;
  for (int i = 0; i < kSheetFontCount; ++i) {
    const auto& f = SheetFontTable()[i];
    v.push_back({popup, yer ? f.reportItem : f.scheduleItem, i == match ? ItemState::Checked : ItemState::Unchecked,
                 std::string(f.caption), FontHelp(i, yer, true, points)});
  }
  return v;
}

// Works like SheetFontChecks, except that a row matches only when its code equals width exactly,
// with no tolerance.
std::vector<ItemUpdate> SheetWidthChecks(const std::string& popup, double width, bool yer) {
  int match = -1;
  for (int i = 0; i < kSheetWidthCount && match < 0; ++i)
    if (SheetWidthTable()[i].code == width) match = i;
  std::vector<ItemUpdate> v;
  if (match < 0) return v;
  for (int i = 0; i < kSheetWidthCount; ++i) {
    const auto& w = SheetWidthTable()[i];
    v.push_back({popup, yer ? w.reportItem : w.scheduleItem, i == match ? ItemState::Checked : ItemState::Unchecked,
                 std::string(w.caption), WidthHelp(i, yer, true)});
  }
  return v;
}

// The popup handles of each bar, in bar order. Every list except the about and splash ones ends
// with the shared Help popup. The lists are static, so the returned references stay valid for the
// rest of the program.
const std::vector<std::string>& BarPopups(MenuBar bar) {
  static const std::vector<std::string> kCalc{"CalculatorFileMenu", "CalculatorEditMenu", "CalculatorOptionsMenu",
                                              "FreqOfPmtMenuKVP",   "CalcModeMenuKVP",    "TypeOfMtgeMenuKVP",
                                              "KVHelpMenu"};
  static const std::vector<std::string> kSched{"ScheduleFileMenu",    "ScheduleEditMenu",   "ScheduleExportMenu",
                                               "ScheduleOptionsMenu", "ScheduleChartsMenu", "ScheduleReportMenu",
                                               "KVHelpMenu"};
  static const std::vector<std::string> kCaf{"ChartAndFactsMenu", "KVHelpMenu"};
  static const std::vector<std::string> kChart{"ChartMenu", "KVHelpMenu"};
  static const std::vector<std::string> kReport{"ReportMenu", "KVHelpMenu"};
  static const std::vector<std::string> kYer{"YearEndFileMenu", "YearEndEditMenu", "YearEndExportMenu",
                                             "YearEndOptionsMenu", "KVHelpMenu"};
  static const std::vector<std::string> kCompare{"CompareMenu", "KVHelpMenu"};
  static const std::vector<std::string> kAbout{"HelpScreenMenu"};
  static const std::vector<std::string> kSplash{"SplashMenu"};
  switch (bar) {
    case MenuBar::Calculator: return kCalc;
    case MenuBar::Schedule: return kSched;
    case MenuBar::ChartAndFacts: return kCaf;
    case MenuBar::Chart: return kChart;
    case MenuBar::SummaryReport: return kReport;
    case MenuBar::YearEndReport: return kYer;
    case MenuBar::Compare: return kCompare;
    case MenuBar::About: return kAbout;
    case MenuBar::Splash: return kSplash;
  }
  // Reached only for a value outside the listed enumerators, which falls back to the calculator's
  // popups.
  return kCalc;
}

// The calculator and schedule bars show their own status bar, the chart bar leaves the status bars
// as they are, and every other bar hides both.
StatusBarChange BarStatusBar(MenuBar bar) {
  switch (bar) {
    case MenuBar::Calculator: return StatusBarChange::ShowCalculator;
    case MenuBar::Schedule: return StatusBarChange::ShowSchedule;
    case MenuBar::Chart: return StatusBarChange::Unchanged;
    default: return StatusBarChange::HideBoth;
  }
}

// Sets the three items whose state depends on the window that is up: the schedule's Return to
// Mtge. Calc., the schedule's Show Footnotes and the Return item of Chart and Facts. std::nullopt
// keeps an item's existing caption or help.
std::vector<ItemUpdate> BarUpdates(MenuBar bar) {
  const auto E = ItemState::Enabled;
  const auto G = ItemState::Grayed;
  const std::string footCaption = "Show &Footnotes\tF9";
  const std::string calcWindow = "Returns to the Mortgage Calculator window";
  const std::string returnWindow = "Return to the Mortgage Calculator window";
  switch (bar) {
    case MenuBar::Calculator:
      // On the calculator all three items are grayed, and Show Footnotes also gets its caption
      // back.
      return {{"ScheduleFileMenu", kItemReturnToCalculator, G, std::nullopt, calcWindow + "."},
              {"ScheduleOptionsMenu", kItemShowFootnotes, G, footCaption, "Displays footnotes"},
              {"ChartAndFactsMenu", kItemCafReturn, G, std::nullopt, calcWindow}};
    // Only the schedule bar enables Return to Mtge. Calc. and Show Footnotes.
    case MenuBar::Schedule:
      return {
          {"ScheduleFileMenu", kItemReturnToCalculator, E, std::nullopt, " Returns to the Mortgage Calculator Window"},
          {"ScheduleOptionsMenu", kItemShowFootnotes, E, footCaption, "Displays footnotes"},
          {"ChartAndFactsMenu", kItemCafReturn, G, std::nullopt, calcWindow}};
    // Only Chart and Facts enables its own Return item, which gets the "Return to" wording.
    case MenuBar::ChartAndFacts:
      return {{"ScheduleFileMenu", kItemReturnToCalculator, G, std::nullopt, calcWindow},
              {"ScheduleOptionsMenu", kItemShowFootnotes, G, std::nullopt, "Displays footnotes"},
              {"ChartAndFactsMenu", kItemCafReturn, E, std::nullopt, returnWindow}};
    case MenuBar::Chart:
    case MenuBar::SummaryReport:
    case MenuBar::Compare:
    case MenuBar::About:
      return {{"ScheduleFileMenu", kItemReturnToCalculator, G, std::nullopt, calcWindow},
              {"ScheduleOptionsMenu", kItemShowFootnotes, G, std::nullopt, "Displays footnotes"},
              {"ChartAndFactsMenu", kItemCafReturn, G, std::nullopt, returnWindow}};
    // The Year End Report leaves the Return item of Chart and Facts unchanged and keeps the
    // existing help of Return to Mtge. Calc.
    case MenuBar::YearEndReport:
      return {{"ScheduleFileMenu", kItemReturnToCalculator, G, std::nullopt, std::nullopt},
              {"ScheduleOptionsMenu", kItemShowFootnotes, G, std::nullopt, "Displays footnotes"}};
    // The splash bar changes no item.
    case MenuBar::Splash: return {};
  }
  return {};
}

// The form name of each bar; About and Splash fall to the default and give "".
std::string SelectedFormOf(MenuBar bar) {
  switch (bar) {
    case MenuBar::Calculator: return "cmc1";
    case MenuBar::Schedule: return "cmc2f";
    case MenuBar::Chart: return "cmc3";
    case MenuBar::ChartAndFacts: return "cmc4";
    case MenuBar::SummaryReport: return "cmc5";
    case MenuBar::YearEndReport: return "cmc6";
    case MenuBar::Compare: return "compare";
    default: return "";
  }
}

// The inverse of SelectedFormOf over the seven bars that have a form name. "" or an unknown name
// gives std::nullopt, since none of these bars maps to "".
std::optional<MenuBar> BarOfSelectedForm(const std::string& f) {
  for (MenuBar b : {MenuBar::Calculator, MenuBar::Schedule, MenuBar::Chart, MenuBar::ChartAndFacts,
                    MenuBar::SummaryReport, MenuBar::YearEndReport, MenuBar::Compare})
    if (SelectedFormOf(b) == f) return b;
  return std::nullopt;
}

// Returns the first regular or hidden item with this id in a popup whose handle matches, or
// nullptr; separators and submenu entries never match. The pointer points into defs and is valid
// only while defs is neither destroyed nor resized.
const MenuItemDef* FindMenuItem(const std::vector<PopupDef>& defs, const std::string& popup, int id) {
  for (const auto& p : defs)
    if (p.handle == popup)
      for (const auto& it : p.items)
        if ((it.kind == K::Item || it.kind == K::Hidden) && it.id == id) return &it;
  return nullptr;
}

}  // namespace kv
