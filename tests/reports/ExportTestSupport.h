#pragma once
// Schedules and Year End arrays for the export tests, and running the
// independent readers (Python readers from Debian, LibreOffice headless).

#include <string>
#include <vector>

#include "reports/ExportCommands.h"
#include "tests/schedule/ScheduleFixture.h"
#include "tests/support/ProgramRun.h"

namespace kv::test {

// Reads a file with one of the Python readers in tests/reports/readers.
ProgramRun RunReader(const std::string& script, const std::string& file);

// Converts a file to CSV with LibreOffice headless, in a profile of its own;
// numbers at full precision. Returns the CSV text ("" on failure, with the
// reason in `error`).
std::string LibreOfficeCsv(const std::string& file, const std::string& outDir, std::string& error);

// A spreadsheet as LibreOffice opens it, through tests/reports/readers/
// read_fods.py: the column widths in inches, then the first `rows` rows with
// each cell's type, number format and shown text.
ProgramRun LibreOfficeCells(const std::string& file, const std::string& outDir, int rows);

// Splits text into lines (CR LF or LF) and a line into fields at `sep`.
std::vector<std::string> Lines(const std::string& text);
std::vector<std::string> Split(const std::string& line, char sep);
// Parses an RFC 4180 record set.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

// Fills the Year End arrays of S with `years` made-up years.
void FillYears(KvState& S, int years);

// The writers of the program, as the windows plug them in.
ExportBackends TestBackends();

}  // namespace kv::test
