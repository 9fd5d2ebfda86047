#pragma once
// The schedule's data file ("*.kvp"): saving, the Open, Save and Save As
// commands, and loading with every value checked before anything changes.

#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/VariableFile.h"
#include "schedule/Schedule.h"

namespace kv {

extern const char* const kInvalidDataFileText;  // " The selected file is either corrupted ..."

// The variables of a data file, in the order written: the 31 every file
// holds, then the loan's fees ("Fees"), which a loan without fees leaves out.
std::vector<VarBinding> DataFileBindings(KvState& S);

// Takes the undo snapshot and, when FileName1 is set, writes the file.
// Cancelled when there is no name; FileError with the message when the file
// could not be written (the old one is then still whole).
Outcome<> SaveProc(ScheduleSession& s);

// Loads the file named by FileName1 into the schedule. A file that is not a
// sound data file is refused (FileError) with the "Invalid File" message and
// nothing changes.
Outcome<> LoadDataFile(ScheduleSession& s);

// Checks a file's variables as a data file; "" when sound, else the reason.
std::string CheckDataFile(const std::vector<StoredVariable>& stored);

// Commands of the File menu. Save and Save As ask for a name as needed; Open
// asks (`ask`) to save pending changes, asks for a file, probes and loads it.
// Cancelled when a file dialog was cancelled.
Outcome<> SaveCommand(ScheduleSession& s);
Outcome<> SaveAsCommand(ScheduleSession& s);
Outcome<> OpenCommand(ScheduleSession& s, const AskUser& ask);
// Open without the dialogs: probe, load, snapshot.
Outcome<> OpenDataFile(ScheduleSession& s, const std::string& path);

// Leaving the schedule for the calculator: undo snapshot, the offer (`ask`)
// to save pending changes, then the schedule is emptied and the calculator's
// frequency and compounding come back. Not accepted, with nothing changed,
// when the user asked for a save that did not happen.
Outcome<> ReturnToCalculator(ScheduleSession& s, const AskUser& ask);

// The file's name without its folders.
std::string FileNameOnly(const std::string& path);

}  // namespace kv
