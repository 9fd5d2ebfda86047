#pragma once
// Printing, export and the clipboard copy of the schedule window: plugged
// into its command table once the window is built.
//   kItemPrintSchedule -> print-options dialog, then the schedule printout
//   the kItemExport... items -> export in the item's format
//   kItemCopySchedule -> CopyAmortSched
//   kItemSchedMortgageeInfo, kItemSchedHeaderSetup -> the Mortgagee Info and Header Setup dialogs

namespace kv {

class KvApplication;

void InstallScheduleOutputCommands(KvApplication& app);

}  // namespace kv
