#include "tests/support/ProgramFixture.h"

#include <QCoreApplication>
#include <cmath>

#include "platform/Dates.h"
#include "program/ProgramWindows.h"
#include "schedule/ScheduleWindow.h"
#include "shell/Menus.h"
#include "tests/support/SweepChecks.h"

namespace kv::test {

ProgramFixture::ProgramFixture(const std::string& locale, StartOptions options, QSize size) {
  P.UseLocale(locale);
  P.configFolder = dir.path() + "/";
  P.dataFolder = dir.path() + "/data/";
  app = std::make_unique<KvApplication>(P, main, options);
  InstallProgramWindows(*app);
  app->Start();
  main.resize(size);
  QCoreApplication::processEvents();
}

void ProgramFixture::Build(DayCount method, double years, PayFreq freq, double amount) {
  auto& S = app->S;
  const bool weekly = freq == PayFreq::Weekly;
  S.settings.FreqOfPmt = freq;
  S.settings.FreqStr = weekly ? "Weekly" : "Monthly";
  S.settings.K = compounding::kAtPayment;
  S.settings.ExactDayMode = method;
  S.calc.PVal = amount;
  S.calc.IntRate = 6;
  S.calc.IntRateStr = "6.000";
  S.calc.TOMStr = S.settings.FreqStr + " compounding";
  const double periods = weekly ? 365.0 / 7 : 12;
  S.calc.EIF = 0.06 / periods;
  S.calc.NP = std::round(years * periods);
  S.calc.Pmt = std::round(100 * amount * S.calc.EIF / (1 - std::pow(1 + S.calc.EIF, -S.calc.NP))) / 100;
  S.calc.NumYears = years;
  S.setup.StartDateVal = static_cast<double>(DayNumber(2004, 1, 1));
  S.setup.StartDate = Regional(S, "01/01/2004");
  S.setup.FirstPmtDateVal = static_cast<double>(weekly ? DayNumber(2004, 1, 8) : DayNumber(2004, 2, 1));
  S.setup.EndOfChartSeln = ScheduleEnd::EndOfMortgage;
  app->amortSchedSetUp();
  QCoreApplication::processEvents();
}

void ProgramFixture::Choose(const char* popup, int id) { app->menus->Choose(popup, id); }

void ProgramFixture::Restore(const KvState& state) {
  app->S = state;
  if (app->schedule) app->schedule->ShowSchedule();
}

}  // namespace kv::test
