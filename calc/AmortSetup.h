#pragma once
// The schedule setup: day-count method, start and first payment dates, an
// interest-only lead-in, and where the schedule ends. The dialog shows a
// SetupForm and sends its events here.

#include <map>
#include <string>

#include "calc/PaymentDates.h"
#include "core/State.h"
#include "platform/Platform.h"

namespace kv {

struct SetupForm {
  std::map<int, std::string> text;  // boxes 50, 120, 130, 140, 150
  int method = 1;                   // ExactDayMode shown: 0, 1 or 2
  bool leadIn = false;              // check box 40
  int endOption = 80;               // 80, 90 or 100
  int focus = 0;

  const std::string& Text(int id) const;
  // What SetupForExactDayMode shows: the 360-day method derives the first
  // payment date and allows the lead-in; the exact-day methods take a typed
  // first payment date and allow an end date.
  bool FirstPaymentShown() const { return method != 0; }
  bool UntilShown() const { return method != 0; }
  bool LeadInEnabled() const { return method == 0; }
};

// A typed date as a day number, 0 when it is not a valid date.
long ReadDate(const KvState& S, const std::string& text);

void OpenSetup(KvState& S, SetupForm& F);
void SetupForExactDayMode(KvState& S, SetupForm& F);
void MethodChosen(KvState& S, SetupForm& F, int method);
void LeadInToggled(KvState& S, SetupForm& F, bool ticked);
void UntilChosen(KvState& S, SetupForm& F);
void StartDateChanged(KvState& S, SetupForm& F);

// OK: true when every check passed and the results are in S (ContinueSetup 1);
// false after a message, with F.focus on the box to correct.
bool SetupOk(KvState& S, Platform& P, SetupForm& F, const MonthEndQuestion& ask);
// Cancel.
void SetupCancel(KvState& S);

void EstablishNumYears(KvState& S, Platform& P, const SetupForm& F);
// Keeps NumYears within the limits for the frequency and sets Term$; an
// invalid term leaves everything and returns the box to correct (140), else 0.
int ModifyNumYears(KvState& S);

}  // namespace kv
