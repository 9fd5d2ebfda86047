/*
 * Plugs printing, export, the clipboard copy and the Mortgagee Info and Header Setup dialogs into
 * the schedule window's command table. The callback chains after any earlier scheduleWindowBuilt
 * callback, and it runs at once if the window already exists.
 */
#include "reports/ScheduleOutputCommands.h"

#include "reports/ExportBackendsGui.h"
#include "reports/PrintDialogs.h"
#include "schedule/ScheduleWindow.h"
#include "shell/GuiStartup.h"

namespace kv {

void InstallScheduleOutputCommands(KvApplication& app) {
  auto plug = [&app, previous = app.scheduleWindowBuilt] {
    if (previous) previous();
    if (!app.schedule) return;
    ScheduleCommands& c = app.schedule->Commands();
    c.printSchedule = [&app] {
      const auto& sel = app.S.reports.sel;
      // Slots 2 and 4 of the selection are the first and last highlighted rows; a selection too
      // short for either slot gives row 1.
      const long first = sel.size() > 2 ? static_cast<long>(sel[2]) : 1;
      const long last = sel.size() > 4 ? static_cast<long>(sel[4]) : 1;
      MakePrintOptions(app, PrintSubject::Schedule, first, last);
    };
    c.exportTo = [&app](int item) {
      // An item that maps to no export format is ignored.
      if (const auto format = ScheduleExportFormat(item))
        ShowMessages(app.P, ExportSchedule(app.S, app.P, *format, FullExportBackends(app.S, app.P)));
    };
    c.copySchedule = [&app] { ShowMessages(app.P, CopyAmortSched(app.S, app.P)); };
    c.mortgageeInfo = [&app] { RunMortgageeInfoDialog(app); };
    c.headerSetup = [&app] { RunHeaderSetupDialog(app); };
  };
  app.scheduleWindowBuilt = plug;
  if (app.schedule) plug();
}

}  // namespace kv
