#pragma once
// The schedule's data file ("*.kvp"): saving, the Open, Save and Save As
// commands, and loading with every value checked before anything changes.

#include <string>
#include <vector>

#include "platform/VariableFile.h"
#include "schedule/Schedule.h"

namespace kv {

extern const char* const kInvalidDataFileText;  // " The selected file is either corrupted ..."

// The variables of a data file, in the order written: the 31 every file
// holds, then the loan's fees ("Fees"), which a loan without fees leaves out.
std::vector<VarBinding> DataFileBindings(KvState& S);

// Takes the undo snapshot and, when FileName1 is set, writes the file. True
// when the file was written.
bool SaveProc(ScheduleSession& s);

// Loads the file named by FileName1 into the schedule. A file that is not a
// sound data file is refused with the "Invalid File" message and nothing
// changes. True when loaded.
bool LoadDataFile(ScheduleSession& s);

// Checks a file's variables as a data file; "" when sound, else the reason.
std::string CheckDataFile(const std::vector<StoredVariable>& stored);

// Commands of the File menu. Save and Save As ask for a name as needed; Open
// asks to save pending changes, asks for a file, probes and loads it.
bool SaveCommand(ScheduleSession& s);
bool SaveAsCommand(ScheduleSession& s);
bool OpenCommand(ScheduleSession& s);
// Open without the dialogs: probe, load, snapshot. True when loaded.
bool OpenDataFile(ScheduleSession& s, const std::string& path);

// Leaving the schedule for the calculator: undo snapshot, the offer to save
// pending changes, then the schedule is emptied and the calculator's
// frequency and compounding come back. False, with nothing changed, when the
// user asked for a save that did not happen.
bool ReturnToCalculator(ScheduleSession& s);

// The file's name without its folders.
std::string FileNameOnly(const std::string& path);

}  // namespace kv
