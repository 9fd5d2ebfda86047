#pragma once
// The schedule setup: day-count method, start and first payment dates, an
// interest-only lead-in, and where the schedule ends. The dialog shows a
// SetupForm and sends its events here.

#include <map>
#include <string>

#include "calc/PaymentDates.h"
#include "core/Outcome.h"
#include "core/State.h"
#include "core/ids/CalcControls.h"
#include "platform/Platform.h"

namespace kv {

// The option of a day-count method and back.
SetupControl MethodOption(DayCount method);
DayCount MethodOfOption(int optionId);

struct SetupForm {
  std::map<int, std::string> text;           // the date and term boxes
  DayCount method = DayCount::Exact365;      // ExactDayMode shown
  bool leadIn = false;                       // kLeadInCheck
  SetupControl endOption = kUntilEndOption;  // kUntilEndOption, kTermOption or kUntilDateOption
  int focus = kSetupNoControl;

  const std::string& Text(int id) const;
  // What SetupForExactDayMode shows: the 360-day method derives the first
  // payment date and allows the lead-in; the exact-day methods take a typed
  // first payment date and allow an end date.
  bool FirstPaymentShown() const { return method != DayCount::Days360; }
  bool UntilShown() const { return method != DayCount::Days360; }
  bool LeadInEnabled() const { return method == DayCount::Days360; }
};

// A typed date as a day number, 0 when it is not a valid date.
long ReadDate(const KvState& S, const std::string& text);

void OpenSetup(KvState& S, SetupForm& F);
void SetupForExactDayMode(KvState& S, SetupForm& F);
void MethodChosen(KvState& S, SetupForm& F, DayCount method);
void LeadInToggled(KvState& S, SetupForm& F, bool ticked);
void UntilChosen(KvState& S, SetupForm& F);
void StartDateChanged(KvState& S, SetupForm& F);

// What OK found: accepted with the results in S, or refused (BadInput) with
// the message, its beep and the box to correct, also in F.focus.
using SetupOutcome = Outcome<SetupControl>;

// OK: every check in order; the month-end question may be asked on the way.
SetupOutcome SetupOk(KvState& S, SetupForm& F, const MonthEndQuestion& ask);

// The end of the schedule from the end option; an unreadable term adds its
// message to `outcome`.
void EstablishNumYears(KvState& S, const SetupForm& F, SetupOutcome& outcome);
// Keeps NumYears within the limits for the frequency and sets Term$; an
// invalid term leaves everything and returns the box to correct (kTermBox),
// else kSetupNoControl.
int ModifyNumYears(KvState& S);

}  // namespace kv
