#pragma once
// The controls of the schedule window, the edit window, the lumpsum,
// payment-series and rate-change dialogs, and the lock, password and
// footnote dialogs by id. Each control's object name is c<id>; tests and
// automation find the controls by these names, so the numbers never change.

namespace kv {

// The schedule window.
enum ScheduleControl : int {
  kSchedSheet = 10,
  kSchedEmblem = 20,  // compounding picture
  kSchedLogo = 21,
  kSchedTitle = 30,
  kSchedLoanLine = 40,
  kSchedCustomerLine = 45,
  kSchedStartBalanceCaption = 50,
  kSchedInfoLine = 60,  // the interest information line
  kSchedRateCaption = 70,
  kSchedStartBalance = 80,
  kSchedRate = 100,
  kSchedStartDateCaption = 110,
  kSchedTermCaption = 130,
  kSchedYearsCaption = 140,
  kSchedStartDate = 200,
  kSchedTerm = 210,
  kSchedNotesCaption = 220,
  kSchedNotesList = 230,  // the footnote lines
  kSchedPleaseWait = 350,
};

// "Amortization Schedule Editing", the window a double click on the sheet opens.
enum EditControl : int {
  kEditUpdate = 1,
  kEditCancel = 2,
  kEditStep1Group = 111,  // the options below
  kEditStep2Group = 112,  // the date and amount
  kEditStep3Group = 113,  // the footnote
  kEditLumpsumOption = 1010,
  kEditSeriesOption = 1020,
  kEditRateOption = 1030,
  kEditAddRowOption = 1040,
  kEditDeleteRowsOption = 1045,
  kEditFootnoteOption = 1050,
  kEditUndoEditsOption = 1060,
  kEditUndoResetOption = 1065,
  kEditAmountCaption = 1070,
  kEditDateCaption = 1080,
  kEditDateHint = 1090,  // the date layout
  kEditSeparateRowOption = 1110,
  kEditExistingRowOption = 1120,
  kEditAmountBox = 1130,  // amount, rate or last row
  kEditDateBox = 1140,    // date, payment number or first row
  kEditFootnoteBox = 1180,
  kEditInfoPanel = 1200,
  kEditInfoText = 1210,
  kEditInfoButton = 2000,  // "Editing &Info"
};

// "Lumpsum payment", "Change a series of payments" and "Change in Interest
// Rate or Interest Rate and Payments" collect the inputs of the edit window's
// options in its controls (kEditAmountBox, kEditDateBox, kEditFootnoteBox,
// kEditSeparateRowOption, kEditExistingRowOption, kEditUpdate, kEditCancel)
// and add these.
enum EditDialogControl : int {
  kEditDialogAmountCaption = 10,
  kEditDialogDateCaption = 20,
  kEditDialogDateHint = 25,
  kEditDialogSeriesEndCaption = 30,  // " to end of selected term."
  kEditDialogFootnoteCaption = 90,
  kEditDialogSeriesFrame = 110,
  kEditDialogFrame = 111,  // lumpsum and rate change
  kEditDialogNoteCaption = 184,
  kEditDialogNote = 185,
};

// "Lock/Unlock Rows".
enum LockRowsControl : int {
  kLockOk = 1,
  kLockCancel = 2,
  kLockPresentText = 10,
  kLockPasswordCaption = 20,
  kLockPasswordBox = 30,
  kLockPasswordMask = 31,  // one asterisk per typed character, or " Not Required"
  kLockLastRowBox = 60,
  kLockPresentGroup = 111,
  kLockNewGroup = 112,
  kLockUnlockAllOption = 180,
  kLockRowsOption = 190,  // "Lock rows 1 to "
};

// "Password request".
enum PasswordRequestControl : int {
  kPwdRequestNext = 1,
  kPwdRequestCancel = 2,
  kPwdRequestIntro = 10,
  kPwdRequestNameCaption = 20,
  kPwdRequestNameBox = 25,
  kPwdRequestQuestionCaption = 30,
  kPwdRequestQuestionBox = 35,
  kPwdRequestAnswerCaption = 40,
  kPwdRequestAnswerBox = 45,
};

// "Password - Remove/Change/Retrieve".
enum PasswordAnswerControl : int {
  kPwdAnswerOk = 1,
  kPwdAnswerCancel = 2,
  kPwdAnswerHello = 10,
  kPwdAnswerPrompt = 20,
  kPwdAnswerCaseNote = 21,  // "(not case sensitive)"
  kPwdAnswerQuestion = 35,
  kPwdAnswerBox = 45,
  kPwdAnswerRemoveOption = 70,
  kPwdAnswerChangeOption = 80,
  kPwdAnswerRetrieveOption = 90,
};

// "Add Footnote".
enum FootnoteControl : int {
  kFootnoteUpdate = 1,
  kFootnoteCancel = 2,
  kFootnoteDateCaption = 20,
  kFootnoteDateHint = 25,
  kFootnoteTextCaption = 90,
  kFootnoteFrame = 110,
  kFootnoteDateBox = 1040,
  kFootnoteTextBox = 1080,
};

}  // namespace kv
