#pragma once
// Printing, export and the clipboard copy of the schedule window: plugged
// into its command table once the window is built.
//   750 -> print-options dialog, then the schedule printout
//   710 to 714, 718, 719 -> export in the item's format
//   910 -> CopyAmortSched
//   1006, 1007 -> the Mortgagee Info and Header Setup dialogs

namespace kv {

class KvApplication;

void InstallScheduleOutputCommands(KvApplication& app);

}  // namespace kv
