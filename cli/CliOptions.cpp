#include "cli/CliOptions.h"

#include <map>

#include "cli/CliCompare.h"
#include "cli/CliExport.h"

namespace kv::cli {
namespace {

// Number of values each edit takes.
const std::map<std::string, int>& EditArity() {
  static const std::map<std::string, int> k = {
      {"lumpsum", 2},     {"lumpsum-existing", 2},
      {"add-row", 1},     {"series", 2},
      {"rate-change", 2}, {"rate-change-payments", 2},
      {"delete", 2},      {"footnote", 2},
      {"lock", 1},        {"unlock", 0},
      {"undo", 0},        {"undo-reset", 0},
      {"set-payment", 2}, {"set-rate", 2},
      {"set-date", 2},
  };
  return k;
}

}  // namespace

const char* UsageText() {
  return R"(kvplus-cli - mortgage calculations and amortization schedules

Usage:
  kvplus-cli [--locale NAME] [--format text|csv|json] calc OPTIONS
  kvplus-cli [--locale NAME] [--format text|csv|json] schedule OPTIONS [EDITS] [--save FILE]
  kvplus-cli [--locale NAME] [--format text|csv|json] compare FILE FILE [FILE [FILE]]
  kvplus-cli --help

Numbers, amounts and dates are read and written in the notation of the locale
(--locale, else KVPLUS_LOCALE, LC_ALL, LC_NUMERIC, LANG; en_US by default).
Dates may also be given as yyyy-mm-dd.

The mortgage (calc and schedule):
  --mode M           what to compute: payment, period, balance, amount, rate
                     (or 1 to 5); default payment
  --freq F           daily, weekly, bi-weekly, semi-monthly, monthly,
                     bi-monthly, quarterly, semi-annual, annual (or 1 to 9)
  --compounding C    payment (at the payment frequency), semi-annual, daily,
                     weekly, monthly, quarterly, annual
  --amount X         mortgage amount
  --rate R           annual interest rate in percent
  --payment P        payment per period
  --balance B        remaining balance at the end (default 0)
  --years Y          amortization period in years
  --periods N        further days, weeks or months beyond the years
  --fees F           prepaid finance charges: points, fees and charges paid
                     with the loan (0 or more, less than the amount; else
                     status 1). With fees (or a data file that holds them)
                     the text output adds the cost of credit: APR, APRC,
                     Amount Financed, Finance Charge, Total of Payments.
                     With --open they replace the file's fees; --save
                     keeps them in the data file.

A new schedule (schedule):
  --method M         360, exact1 or exact2 (day-count method; default 360)
  --start DATE       start date
  --first DATE       first payment date (exact-day methods; the 360-day
                     method pays one period after the start)
  --funds DATE       funds paid out before the start (360-day method): the
                     interest until the start is added to the amount
  --term YEARS       schedule for a term of years (default: until the end)
  --until DATE       schedule until a date (exact-day methods)
  --month-end A      last or same: the answer when a start or first payment
                     on a month's last day raises the question (default last)
  --open FILE        take the schedule from a data file instead

Edits, applied in the order given (a refused edit prints the program's
message and ends with status 2; later edits are not applied and nothing is
saved or exported):
  --note TEXT                    footnote attached to the next edit
  --lumpsum DATE AMOUNT          lumpsum on its own row ("-" before the
                                 amount for a charge)
  --lumpsum-existing DATE AMOUNT lumpsum added to the row of that date
  --add-row DATE                 a row with no payment
  --series ROW AMOUNT            new payment from payment number ROW on
  --rate-change DATE RATE        new rate from DATE, payments kept
  --rate-change-payments DATE RATE
                                 new rate, payments changed to keep the end
  --delete FROM TO               delete rows FROM to TO (rows that exist,
                                 FROM not after TO; else status 1)
  --footnote DATE TEXT           a footnote only
  --set-payment ROW AMOUNT       edit a payment cell
  --set-rate ROW RATE            edit a rate cell
  --set-date ROW DATE            edit a date cell (exact-day methods)
  --lock N | --unlock            lock rows 1 to N, or unlock all
  --password NUMBER              password for --lock and --unlock, when
                                 the program's settings (kv.cfg) protect
                                 locking with one; a kv.cfg that is there
                                 but cannot be read or holds a damaged
                                 password record ends with status 3
  --config-dir DIR               folder of kv.cfg, for passwords and
                                 printouts (default: KVPLUS_CONFIG_DIR, else
                                 $XDG_CONFIG_HOME/korvell-plus)
  --undo | --undo-reset          undo all edits since the last reset point,
                                 or make the present schedule that point

Reports (schedule; printed instead of the schedule rows):
  --year-end         the Year End Report: one row per fiscal year
  --fiscal-month M   month 1 to 12 in which the fiscal year ends (default 12)
  --to-last-day      a year ends on the last day of that month, with the
                     interest from its last payment to that day (exact-day
                     methods only); else on its last payment
  --summary [FROM TO]
                     the Summary report of rows FROM to TO, or of the whole
                     term; rows past the schedule's end are cut at its end
                     and the report names the rows it covers; FROM past
                     the end is refused (status 1)
  In JSON the Year End Report is {"YE", "LastDayMode", "years": [{"from",
  "until", "payments", "principal", "interest", "balance", "cum_interest"}]}
  and the Summary report {"from_row", "to_row", "start_date", "end_date",
  "starting_balance", "principal_reduction", "remaining_balance",
  "interest", "principal", "total_payment"}; dates as shown, amounts at
  full precision.

Offers compared (compare FILE FILE [FILE [FILE]]):
  Two to four data files side by side: per offer the payment, term, APR,
  APRC, total of payments, total interest, fees, payoff date, and the
  interest and months saved against the first file. compare takes
  --locale, --format and --export FILE.csv or FILE.xlsx. A file that is not
  a sound data file gets the "Invalid File" message and ends the run with
  status 3; nothing is printed or written then.
  In JSON {"offers": [{"File", "Payment", "Payments", "Term", "TermMonths",
  "APR", "APRC", "TotalOfPayments", "TotalInterest", "Fees", "PayoffDate"
  (yyyy-mm-dd), "InterestSaved", "MonthsSaved"}]}, with APR and APRC null
  and a "Message" where the payments give no rate; CSV and the .csv and
  .xlsx files have one row per offer under a heading row of these names.

Output:
  --save FILE        write the schedule as a data file (*.kvp)
  --export FILE      export the schedule (with --year-end, the Year End
                     Report); the extension names the format:
                     .xls (Excel 97), .xlsx, .wks (Lotus 1-2-3), .dbf
                     (dBASE III), .csv, .txt (the text table), .pdf (the
                     printout, with the print options and header set-up
                     of kv.cfg in the --config-dir folder and the data
                     file's mortgagee, as the program prints it). May be
                     given several times. The .xls and .pdf writers are in
                     ../lib/korvell-plus/kvplus-cli-qt beside the folder
                     of kvplus-cli, which such a run is handed to.
  --format F         text (the schedule text table), csv, or json (every
                     number at full precision; a schedule also carries its
                     Totals of payments, interest and principal, its
                     FinalBalance, and its Settings: method, frequency,
                     compounding, month-end rule, term, payments, first and
                     last payment dates). With fees a calculation or
                     schedule also carries its "Disclosure": {"APR",
                     "APRC", "AmountFinanced", "FinanceCharge",
                     "TotalOfPayments", "Fees"}, rates in percent; where
                     the payments give no rate, APR and APRC are null and
                     "Message" says why. CSV output has no cost of credit.

Texts that are not valid UTF-8 are written to JSON and data files with the
stray bytes as U+FFFD.

Exit status: 0 done, 1 bad command line or input, 2 edit refused, 3 file
could not be read or written.
)";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  std::string pendingNote;
  auto need = [&](int& i, int count, const std::string& name) -> bool {
    if (i + count >= argc) {
      error = name + " needs " + std::to_string(count) + (count == 1 ? " value" : " values");
      return false;
    }
    return true;
  };
  const std::map<std::string, std::string*> values = {
      {"--locale", &o.locale},
      {"--format", &o.format},
      {"--mode", &o.mode},
      {"--freq", &o.freq},
      {"--compounding", &o.compounding},
      {"--amount", &o.amount},
      {"--fees", &o.fees},
      {"--rate", &o.rate},
      {"--payment", &o.payment},
      {"--balance", &o.balance},
      {"--years", &o.years},
      {"--periods", &o.periods},
      {"--method", &o.method},
      {"--start", &o.start},
      {"--first", &o.first},
      {"--funds", &o.funds},
      {"--term", &o.term},
      {"--until", &o.until},
      {"--month-end", &o.monthEnd},
      {"--open", &o.open},
      {"--save", &o.save},
      {"--password", &o.password},
      {"--config-dir", &o.configDir},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) == 0) o.given.push_back(a);
    if (a == "--help" || a == "-h") {
      o.command = "help";
      return true;
    }
    if (a == "calc" || a == "schedule" || a == "compare") {
      if (!o.command.empty()) {
        error = "only one command may be given";
        return false;
      }
      o.command = a;
      continue;
    }
    if (auto v = values.find(a); v != values.end()) {
      if (!need(i, 1, a)) return false;
      *v->second = argv[++i];
      if ((a == "--save" || a == "--open") && v->second->empty()) {
        error = a + " needs a file name";
        return false;
      }
      continue;
    }
    if (a == "--year-end") {
      o.yearEnd = true;
      continue;
    }
    if (a == "--to-last-day") {
      o.toLastDay = true;
      continue;
    }
    if (a == "--fiscal-month") {
      if (!need(i, 1, a)) return false;
      o.fiscalMonth = argv[++i];
      continue;
    }
    if (a == "--summary") {
      o.summary = true;
      // FROM and TO are optional: two values that are not options.
      if (i + 2 < argc && argv[i + 1][0] != '-' && argv[i + 2][0] != '-') {
        o.summaryFrom = argv[++i];
        o.summaryTo = argv[++i];
      }
      continue;
    }
    if (a == "--export") {
      if (!need(i, 1, a)) return false;
      o.exports.push_back(argv[++i]);
      if (!IsExportFile(o.exports.back())) {
        error =
            "--export: unknown file type of " + o.exports.back() + " (use .xls, .xlsx, .wks, .dbf, .csv, .txt or .pdf)";
        return false;
      }
      continue;
    }
    if (a == "--note") {
      if (!need(i, 1, a)) return false;
      pendingNote = argv[++i];
      continue;
    }
    if (a.rfind("--", 0) == 0) {
      if (auto e = EditArity().find(a.substr(2)); e != EditArity().end()) {
        if (!need(i, e->second, a)) return false;
        EditStep step{e->first, {}, pendingNote};
        pendingNote.clear();
        for (int k = 0; k < e->second; ++k) step.args.push_back(argv[++i]);
        o.edits.push_back(step);
        continue;
      }
    }
    if (o.command == "compare" && a.rfind('-', 0) != 0) {
      o.compareFiles.push_back(a);
      continue;
    }
    error = "unknown argument: " + a;
    return false;
  }
  if (o.command.empty()) {
    error = "no command given (calc, schedule or compare); see --help";
    return false;
  }
  if (o.format != "text" && o.format != "csv" && o.format != "json") {
    error = "--format must be text, csv or json";
    return false;
  }
  if (!pendingNote.empty()) {
    error = "--note must come before the edit it belongs to";
    return false;
  }
  if (o.command == "calc" && !o.exports.empty()) {
    error = "--export needs the schedule command";
    return false;
  }
  if (o.command == "calc" && !o.edits.empty()) {
    error = "edits need the schedule command";
    return false;
  }
  if ((o.yearEnd || o.summary) && o.command != "schedule") {
    error = "reports need the schedule command";
    return false;
  }
  if (o.yearEnd && o.summary) {
    error = "give --year-end or --summary, not both";
    return false;
  }
  if ((!o.fiscalMonth.empty() || o.toLastDay) && !o.yearEnd) {
    error = "--fiscal-month and --to-last-day belong to --year-end";
    return false;
  }
  if (o.command == "compare") return CompareOptionsUsable(o, error);
  return true;
}

}  // namespace kv::cli
