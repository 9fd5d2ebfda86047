#pragma once
// Command line of kvplus-cli: what to compute or build, the edits to apply in
// order, and what to write.

#include <string>
#include <vector>

namespace kv::cli {

// One edit, applied in the order given.
struct EditStep {
  std::string kind;               // "lumpsum", "add-row", "series", ...
  std::vector<std::string> args;  // as typed
  std::string footnote;           // from a preceding --note
};

struct Options {
  std::string command;  // "calc", "schedule", "compare" or "help"
  std::string locale;
  std::string format = "text";  // text, csv, json

  // The mortgage.
  std::string mode = "payment";
  std::string freq = "monthly";
  std::string compounding = "payment";
  std::string amount, rate, payment, balance = "0", years, periods = "0";
  std::string fees;  // prepaid finance charges; "" when not given

  // Set-up of a new schedule.
  std::string method = "360";
  std::string start, first, funds, term, until;
  std::string monthEnd = "last";

  std::string open;  // build from a data file instead
  std::vector<EditStep> edits;
  std::string save;
  std::vector<std::string> exports;  // files to export the schedule to, format by extension
  std::string password;
  std::string configDir;  // folder of kv.cfg, whose password record --lock and --unlock use

  // Reports printed instead of the schedule rows.
  bool yearEnd = false;
  std::string fiscalMonth;  // 1..12, "" for December
  bool toLastDay = false;
  bool summary = false;
  std::string summaryFrom, summaryTo;  // "" for the whole term

  std::vector<std::string> compareFiles;  // the data files of compare
  std::vector<std::string> given;         // every option given, by name
};

// Parses argv. False with a message when the command line is not usable.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

// The --help text.
const char* UsageText();

}  // namespace kv::cli
