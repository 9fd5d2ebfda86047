/*
 * Opens, switches and closes the report and chart windows inside the main window through one
 * ReportsHub. The hub is a QObject child of the main window, found by object name, so every entry
 * point shares the same one. Its QPointer fields become null when their window is deleted, which
 * is how each Show function chooses between building a window and reusing one. Before a report
 * opens, Leaving records the window in front as the return target, and closing a report goes back
 * through ReturnToSchedule. InstallReportWindows registers the named procedures and menu
 * procedures that route to the hub, and it chains into the schedule window's built callback.
 */
#include "reports/ReportWindows.h"

#include <QPointer>

#include "calc/CalculatorWindow.h"
#include "core/ids/MenuItems.h"
#include "core/ids/ReportControls.h"
#include "platform/qt/QtPlatform.h"
#include "reports/ChartView.h"
#include "reports/PrintDialogs.h"
#include "reports/ReportWidgets.h"
#include "reports/SummaryWindows.h"
#include "reports/YearEnd.h"
#include "reports/YearEndWindow.h"
#include "schedule/ScheduleWindow.h"
#include "shell/GuiStartup.h"
#include "shell/Menus.h"

namespace kv {

namespace {

const char* const kChartMenu = "ChartMenu";
const char* const kFactsMenu = "ChartAndFactsMenu";

// The open report and chart windows, and the window to go back to.
class ReportsHub : public QObject {
 public:
  // The main window is the parent, so the hub lives as long as it does; the object name is what
  // Hub searches for.
  explicit ReportsHub(KvApplication& app) : QObject(&app.main), app_(app) { setObjectName("reportsHub"); }

  KvApplication& app_;
  QPointer<QWidget> back;  // the schedule window
  QPointer<YearEndWindow> yearEnd;
  QPointer<SummaryWindow> summary;
  QPointer<ChartAndFactsWindow> facts;
  QPointer<KvChartView> chart;

  // Remembers the window in front (the schedule) unless a report is in front.
  void Leaving() {
    QWidget* w = app_.main.Current();
    // Opening one report from another keeps the schedule window as the target rather than
    // recording a report that is about to close.
    if (w && w != yearEnd && w != summary && w != facts && w != chart) back = w;
  }

  void Show(QWidget* w) { app_.main.ShowInside(w); }

  template <class T>
  void Close(QPointer<T>& w) {
    if (!w) return;
    // The window leaves the stack at once but is deleted from the event loop, so a callback
    // running inside it can still return; nulling the pointer makes the next Show build a new
    // window.
    app_.main.Stack()->removeWidget(w);
    w->deleteLater();
    w = nullptr;
  }

  // Back to the schedule window and its menus.
  void ReturnToSchedule() {
    // A built schedule window restores its own view and menus; the fallback shows the schedule bar
    // and the recorded window by hand.
    if (app_.schedule) {
      app_.schedule->ShowSchedule();
      return;
    }
    app_.menus->ShowBar(MenuBar::Schedule);
    if (back) Show(back);
    if (app_.statusBarMessage) app_.statusBarMessage();
  }

  void CloseYearEnd() {
    // The year arrays are cleared and YE goes back to 12 before the window goes, so the next Year
    // End Report starts afresh.
    ClearYearArrays(app_.S.reports);
    app_.S.settings.YE = 12;
    Close(yearEnd);
    ReturnToSchedule();
  }

  void CloseSummary() {
    Close(summary);
    ReturnToSchedule();
  }

  void CloseCharts() {
    if (chart) Close(chart);
  }

  // Chart menu: "Hide &Key", every switch item enabled.
  void ResetChartMenu() {
    // Puts the chart menu back to its no-chart state, used when the charts are left by Exit.
    std::vector<ItemUpdate> u = {Mark(kChartMenu, kItemChartHideKey, ItemState::Enabled, std::string("Hide &Key"))};
    for (int k = 0; k < kChartKinds; ++k)
      u.push_back(Mark(kChartMenu, ChartSwitchItem(static_cast<ChartKind>(k)), ItemState::Enabled));
    app_.menus->Update(u);
  }

  void DrawChart(ChartKind kind) {
    auto& S = app_.S;
    ScopedBusy busy(app_.P);
    ChartSpec spec;
    // When BuildChart refuses the data, no view is made and the user goes back to the schedule.
    if (!BuildChart(S, kind, spec)) {
      app_.P.MessageBox("Cannot make a pie chart with provided data.", "Error", kButtonsOk, kIconNone);
      ReturnToSchedule();
      return;
    }
    app_.menus->ShowBar(MenuBar::Chart);
    // The sizes are those of the stack the chart fills, with chart scaling on.
    const double mult = FontMultiplier(app_.main.Stack()->width(), app_.main.Stack()->height(), true);
    const double fsm = S.display.FSM;
    chart = new KvChartView(spec, S.intl.IntDateFmt, ScaledFontSize(spec.titlePoints, mult, fsm),
                            ScaledFontSize(10, mult, fsm), &app_.main);
    chart->setObjectName(QString("c%1").arg(ChartWindowId(kind)));
    chart->setWindowTitle("  ");
    Show(chart);
    S.reports.ShowKey = true;
    std::vector<ItemUpdate> u = {Mark(kChartMenu, kItemChartHideKey, ItemState::Enabled, std::string("Hide &Key"))};
    for (int k = 0; k < kChartKinds; ++k) {
      const auto other = static_cast<ChartKind>(k);
      // The item of the chart now shown is grayed and every other kind stays enabled, so each item
      // switches to a different chart.
      u.push_back(Mark(kChartMenu, ChartSwitchItem(other), other == kind ? ItemState::Grayed : ItemState::Enabled));
    }
    app_.menus->Update(u);
  }

  // The key items of the Chart and Facts and the chart menus.
  void ToggleKey(const char* popup, int id, const std::function<void(bool)>& show) {
    // ShowKey is one flag shared by the chart and the Chart and Facts window; the caption names
    // what the next choice will do.
    auto& key = app_.S.reports.ShowKey;
    key = !key;
    show(key);
    app_.menus->Update(Mark(popup, id, ItemState::Enabled, std::string(key ? "Hide &Key" : "Show &Key")));
  }

  void ChartMenu(int id) {
    if (id == kItemChartHideKey) {
      ToggleKey(kChartMenu, id, [this](bool on) {
        if (chart) chart->SetKeyShown(on);
      });
    } else if (const auto kind = ChartOfSwitchItem(id)) {
      // Switching replaces the chart view rather than stacking a second one.
      CloseCharts();
      DrawChart(*kind);
    } else if (id == kItemChartExit) {
      CloseCharts();
      ResetChartMenu();
      ReturnToSchedule();
    }
  }

  void FactsMenu(int id) {
    if (id == kItemCafHideKey) {
      ToggleKey(kFactsMenu, id, [this](bool on) {
        if (facts) facts->SetKeyShown(on);
      });
    } else if (id == kItemCafReturn) {
      // Closing here means the next ShowChartAndFacts builds a new window with figures from the
      // calculator as it then is.
      Close(facts);
      if (app_.calculator) {
        // The calculator recalculates before it is shown again.
        app_.calculator->Calculate();
        Show(app_.calculator);
        app_.calculator->show();
      }
      app_.menus->ShowBar(MenuBar::Calculator);
    }
  }

  void SummaryMenu(int id) {
    if (id == kItemSummaryExit) {
      CloseSummary();
    } else if (id == kItemSummaryPrintWindow) {
      if (app_.menus->printWindow) app_.menus->printWindow();
    } else if (id == kItemSummaryPrintText) {
      PrintSummary();
    }
  }

  // PrintSummaryProc: the figures as the Summary window shows them.
  void PrintSummary() {
    if (!summary) return;
    std::map<int, std::string> controls;
    // The printout takes the texts the window shows, so paper and screen agree.
    for (int id : {kSummaryPeriod, kSummaryTotal, kSummaryInterest, kSummaryPrincipal, kSummaryStartDate,
                   kSummaryStartBalance, kSummaryEndDate, kSummaryRemaining})
      controls[id] = summary->Text(id).toStdString();
    PrintOnProgramPrinter(SummaryPrintout(app_.S, controls), app_.S, app_.P, "Summary Report");
  }

  void OpenSummary() {
    app_.menus->ShowBar(MenuBar::SummaryReport);
    // One Summary window is kept and refilled; Fill recomputes from the stretch that the caller
    // has just set in the reports state.
    if (!summary) summary = new SummaryWindow(app_, &app_.main);
    Show(summary);
    summary->Fill();
  }
};

ReportsHub* Hub(KvApplication& app) {
  // Only direct children are searched; the first call creates the hub and later calls find it.
  if (auto* h = app.main.findChild<ReportsHub*>("reportsHub", Qt::FindDirectChildrenOnly)) return h;
  return new ReportsHub(app);
}

}  // namespace

void ShowYearEndReport(KvApplication& app) {
  ReportsHub* h = Hub(app);
  auto& S = app.S;
  h->Leaving();
  // The report opens in last-payment-day mode rather than last-day-of-year mode.
  S.reports.LastDayMode = false;
  app.menus->ShowBar(MenuBar::YearEndReport);
  if (!h->yearEnd) {
    h->yearEnd = new YearEndWindow(app, &app.main);
    // A close from inside the window goes through the hub, which clears the arrays, resets YE and
    // returns to the schedule.
    h->yearEnd->onClose = [h] { h->CloseYearEnd(); };
  }
  h->yearEnd->ResetMenus();
  h->Show(h->yearEnd);
  // YE is set to 12 before Finish builds the report.
  S.settings.YE = 12;
  h->yearEnd->Finish();
}

void ShowSummaryReport(KvApplication& app) {
  Hub(app)->Leaving();
  Hub(app)->OpenSummary();
}

void ShowSummaryOfTerm(KvApplication& app) {
  Hub(app)->Leaving();
  // The stretch is set, and any notice about the starting balance shown, before the window fills
  // from it.
  ShowMessages(app.P, SummaryOfTerm(app.S));
  Hub(app)->OpenSummary();
}

void ShowSummaryOfRows(KvApplication& app, long first, long last) {
  Hub(app)->Leaving();
  ShowMessages(app.P, SummaryOfRows(app.S, first, last));
  Hub(app)->OpenSummary();
}

void ShowChartAndFacts(KvApplication& app) {
  ReportsHub* h = Hub(app);
  // An open Chart and Facts window is shown again as it stands: no Leaving call and no new
  // figures.
  if (h->facts) {
    h->Show(h->facts);
    return;
  }
  h->facts = new ChartAndFactsWindow(app, &app.main);
  h->Show(h->facts);
  app.menus->Update(Mark(kFactsMenu, kItemCafHideKey, ItemState::Enabled, std::string("Hide &Key")));
}

void ShowChart(KvApplication& app, ChartKind kind) {
  ReportsHub* h = Hub(app);
  h->Leaving();
  // Any chart already open is closed before the new one is drawn.
  h->CloseCharts();
  h->DrawChart(kind);
}

QWidget* ReportReturnWindow(KvApplication& app) { return Hub(app)->back; }

void InstallReportWindows(KvApplication& app) {
  ReportsHub* h = Hub(app);
  auto& procs = app.procs;
  // The lambdas capture app by reference, so the application must outlive these registrations.
  procs.Register("MakeYearEndReport", [&app] { ShowYearEndReport(app); });
  procs.Register("FillSummaryReport", [&app] { ShowSummaryReport(app); });
  procs.Register("Makecmc4", [&app] { ShowChartAndFacts(app); });
  const char* const makers[kChartKinds] = {"Makecmc3a", "Makecmc3b", "Makecmc3c", "Makecmc3d"};
  for (int k = 0; k < kChartKinds; ++k)
    procs.Register(makers[k], [&app, k] { ShowChart(app, static_cast<ChartKind>(k)); });
  procs.Register("CloseExistingCharts", [h] { h->CloseCharts(); });

  // The schedule window's Report and Charts items.
  auto plug = [&app, previous = app.scheduleWindowBuilt] {
    if (previous) previous();
    if (!app.schedule) return;
    ScheduleCommands& c = app.schedule->Commands();
    c.yearEndReport = [&app] { ShowYearEndReport(app); };
    c.summaryOfTerm = [&app] { ShowSummaryOfTerm(app); };
    c.summaryOfRows = [&app](long first, long last) { ShowSummaryOfRows(app, first, last); };
    c.chart = [&app](int item) {
      if (const auto kind = ChartOfScheduleItem(item)) ShowChart(app, *kind);
    };
  };
  app.scheduleWindowBuilt = plug;
  // If the schedule window already exists, its commands are plugged now, because the callback only
  // runs when a window is built.
  if (app.schedule) plug();

  MenuSystem* m = app.menus;
  // Without a menu system there is nothing to route; the procedures registered above stay in
  // place.
  if (!m) return;
  m->SetMenuProc(kChartMenu, [h](int id) { h->ChartMenu(id); });
  m->SetMenuProc(kFactsMenu, [h](int id) { h->FactsMenu(id); });
  m->SetMenuProc("ReportMenu", [h](int id) { h->SummaryMenu(id); });
  for (const char* popup : {"YearEndFileMenu", "YearEndEditMenu", "YearEndExportMenu", "YearEndOptionsMenu"})
    m->SetMenuProc(popup, [h](int id) {
      // The Year End popups do nothing while no Year End window is open.
      if (h->yearEnd) h->yearEnd->Menu(id);
    });
}

}  // namespace kv
