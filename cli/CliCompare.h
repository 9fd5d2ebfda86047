#pragma once
// kvplus-cli compare: two to four data files side by side, printed as a
// table, CSV or JSON and exported to CSV or XLSX files.

#include <string>

#include "cli/CliOptions.h"

namespace kv::cli {

// True for the files a comparison is exported to: .csv and .xlsx.
bool IsComparisonExportFile(const std::string& path);

// Whether the command line suits compare: two to four files, and of the
// options only --locale, --format and --export (.csv or .xlsx). False with
// the reason.
bool CompareOptionsUsable(const Options& o, std::string& error);

// Opens every file, compares, writes the exports, prints. The exit status:
// a file that is not a sound data file gets the "Invalid File" message and
// ends the run with status 3 before anything is written or printed.
int RunCompare(const Options& o);

}  // namespace kv::cli
