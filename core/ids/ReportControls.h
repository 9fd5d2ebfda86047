#pragma once
// The controls of the report and chart windows, the print-options, header
// set-up and Mortgagee Info dialogs by id. Each control's object name is
// c<id>; tests and automation find the controls by these names, so the
// numbers never change.

namespace kv {

// The Summary report. The figures' labels start as "$".
enum SummaryControl : int {
  kSummaryTitle = 10,
  kSummaryPeriod = 20,
  kSummaryLogo = 21,
  kSummaryEmblem = 22,  // compounding picture
  kSummaryCustomerLine = 30,
  kSummaryStartBalanceCaption = 50,
  kSummaryStartDate = 55,  // "Start Date" until filled
  kSummaryReductionCaption = 60,
  kSummaryRemainingCaption = 70,
  kSummaryEndDate = 75,  // "End Date" until filled
  kSummaryInterestCaption = 90,
  kSummaryPrincipalCaption = 100,
  kSummaryTotalCaption = 110,
  kSummaryBalanceFrame = 120,
  kSummaryDistributionFrame = 130,
  kSummaryBalanceRule = 140,
  kSummaryPaymentRule = 150,
  kSummaryStartBalance = 200,
  kSummaryReduction = 210,  // principal reduction
  kSummaryRemaining = 220,  // remaining balance
  kSummaryInterest = 230,
  kSummaryPrincipal = 240,
  kSummaryTotal = 250,  // total payment
  kSummaryNoteCaption = 260,
  kSummaryNote = 270,
  kSummaryCostCaption = 280,  // "Cost:"
  kSummaryCost = 290,         // APR, APRC and the disclosure figures of the loan
  kSummaryStatusBar = 450,
};

// The Chart and Facts window.
enum ChartAndFactsControl : int {
  kFactsAmountCaption = 10,
  kFactsRateCaption = 20,
  kFactsPaymentCaption = 30,
  kFactsPeriodCaption = 40,
  kFactsRemainingCaption = 50,
  kFactsAmount = 60,
  kFactsRate = 70,
  kFactsPayment = 80,
  kFactsPeriod = 90,
  kFactsRemaining = 100,
  kFactsPie = 110,
  kFactsMortgageFrame = 120,  // "Mortgage Facts"
  kFactsInterestCaption = 130,
  kFactsPrincipalCaption = 140,
  kFactsTotalCaption = 150,
  kFactsTotalInterest = 160,
  kFactsTotalPrincipal = 170,
  kFactsTotalRule = 175,
  kFactsTotalPayment = 180,
  kFactsCumulativeFrame = 190,    // "Cumulative Payments"
  kFactsDistributionFrame = 195,  // "Distribution of  Payments"
  kFactsBasis = 200,              // "Mortgage based on ..."
  kFactsRatesCaption = 210,       // "APR / APRC:", or why the loan has no rate
  kFactsRates = 220,
  kFactsFinancedCaption = 230,  // "Amount Financed:"
  kFactsFinanced = 240,
  kFactsChargeCaption = 250,  // "Finance Charge:"
  kFactsCharge = 260,
  kFactsTotalOfPaymentsCaption = 270,  // "Total of Payments:"
  kFactsTotalOfPayments = 280,
  kFactsNoPie = 300,  // the notice shown in place of the pie
  kFactsStatusBar = 450,
};

// The chart windows, one at a time.
enum ChartWindowControl : int {
  kAmortBarChartWindow = 300,
  kAmortLineChartWindow = 301,
  kPaymentsBarChartWindow = 302,
  kPaymentsPieChartWindow = 303,
};

// Offers compared side by side.
enum CompareControl : int {
  kCompareTitle = 10,
  kCompareFigures = 20,  // one column per offer
  kCompareNotes = 25,    // why an offer has no rate
  kCompareChart = 30,    // the balances over time
  kCompareAddButton = 40,
  kCompareRemoveButton = 41,
  kComparePrintButton = 42,
  kCompareExportButton = 43,
  kCompareCloseButton = 44,
};

// The Year End Report.
enum YearEndControl : int {
  kYerGrid = 10,
  kYerEmblem = 20,  // compounding picture
  kYerLogo = 21,
  kYerTitle = 30,
  kYerLoanLine = 40,
  kYerCustomerLine = 45,
  kYerStartBalanceCaption = 50,
  kYerStartDateCaption = 70,
  kYerStartBalance = 80,
  kYerTermCaption = 130,
  kYerYearsCaption = 140,
  kYerStartDate = 200,
  kYerTerm = 210,
  kYerStatusBar = 450,
  kYerPleaseWait = 600,
};

// "Select Print Options".
enum PrintOptionsControl : int {
  kPrintOk = 1,  // "&Print"
  kPrintCancel = 2,
  kPrintSetupButton = 3,
  kPrintPreviewButton = 4,
  kPrintGridCheck = 10,
  kPrintCumInterestCheck = 20,
  kPrintFootnotesCheck = 25,
  kPrintNarrowOption = 30,    // "Narrow - Font Size 8 pt "
  kPrintMedium8Option = 31,   // "Medium - Font Size 8 pt "
  kPrintMedium10Option = 32,  // "Medium - Font Size 10 pt "
  kPrintWideOption = 33,      // "Wide - Font Size 10 pt "
  kPrintAllRowsOption = 50,
  kPrintSelectedRowsOption = 51,
  kPrintPortraitOption = 61,
  kPrintLandscapeOption = 62,
  kPrintCopiesCaption = 63,
  kPrintCopiesBox = 64,
  kPrintIncludeFrame = 100,
  kPrintOrientationFrame = 120,
  kPrintWidthFrame = 300,
  kPrintRowsFrame = 500,
};

// "Set up for adding a header to your printouts". The preview shows the
// header as the banner window does (ShellControls.h).
enum HeaderSetupControl : int {
  kHeaderDone = 1,  // "&Setup completed"
  kHeaderCancel = 2,
  kHeaderBannerOption = 10,
  kHeaderKindFrame = 11,
  kHeaderOptionsFrame = 12,
  kHeaderLinesOption = 20,
  kHeaderLogoCheck = 25,
  kHeaderNoneOption = 30,
  kHeaderBorderCheck = 40,
  kHeaderRuleCheck = 50,  // a line under the header
  kHeaderExtraLineNote = 60,
  kHeaderExtraLineCheck = 70,
  kHeaderHelpButton = 100,
  kHeaderPreviewFrame = 110,
  kHeaderBanner = 120,
  kHeaderExtraLineBox = 130,
  kHeaderFirstLineCaption = 210,
  kHeaderSecondLineCaption = 220,
  kHeaderFirstLineBox = 230,
  kHeaderSecondLineBox = 240,
  kHeaderLogo = 250,
};

// "Customer information to be included on printouts" (Mortgagee Info).
enum CustomerControl : int {
  kCustomerOk = 1,
  kCustomerCancel = 2,
  kCustomerMortgageeFrame = 15,
  kCustomerAddressFrame = 20,
  kCustomerPropertyFrame = 25,
  kCustomerNameCaption = 30,
  kCustomerNumberCaption = 35,
  kCustomerAddress1Caption = 40,
  kCustomerAddress2Caption = 45,
  kCustomerCityCaption = 50,
  kCustomerStateCaption = 55,
  kCustomerZipCaption = 60,
  kCustomerPropertyAddress1Caption = 65,
  kCustomerPropertyAddress2Caption = 70,
  kCustomerPropertyCityCaption = 75,
  kCustomerPropertyStateCaption = 80,
  kCustomerPropertyZipCaption = 85,
  kCustomerNote = 90,
  kCustomerNameBox = 110,
  kCustomerNumberBox = 120,
  kCustomerAddress1Box = 210,
  kCustomerAddress2Box = 220,
  kCustomerCityBox = 230,
  kCustomerStateBox = 240,
  kCustomerZipBox = 250,
  kCustomerPropertyAddress1Box = 310,
  kCustomerPropertyAddress2Box = 320,
  kCustomerPropertyCityBox = 330,
  kCustomerPropertyStateBox = 340,
  kCustomerPropertyZipBox = 350,
};

}  // namespace kv
