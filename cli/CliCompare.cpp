#include "cli/CliCompare.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/CliDisclosure.h"
#include "cli/ConsolePlatform.h"
#include "core/DatePicture.h"
#include "core/Pictures.h"
#include "platform/AtomicFile.h"
#include "platform/Dates.h"
#include "platform/RegionalPresets.h"
#include "reports/Compare.h"
#include "reports/ExportCommands.h"
#include "reports/ExportWriters.h"
#include "schedule/DataFile.h"
#include "shell/Startup.h"

namespace kv::cli {
namespace {

constexpr int kBadInput = 1, kFileError = 3;

std::string Iso(long day) {
  int y, m, d;
  SplitDate(day, y, m, d);
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", y, m, d);
  return b;
}

std::size_t Utf8Length(const std::string& t) {
  std::size_t n = 0;
  for (unsigned char c : t) n += (c & 0xC0) != 0x80;
  return n;
}

// Figures as rows, one column per offer: labels left, values right.
void PrintTable(const KvState& S, const std::vector<Offer>& offers) {
  auto rate = [&](const std::optional<double>& r) { return r ? PercentText(S, *r) : std::string("none"); };
  std::vector<std::vector<std::string>> table = {{""}};
  for (const Offer& o : offers) table[0].push_back(o.name);
  auto row = [&](const char* label, auto value) {
    table.push_back({label});
    for (const Offer& o : offers) table.back().push_back(value(o));
  };
  row("Payment", [&](const Offer& o) { return MoneyText(S, o.payment); });
  row("Term", [&](const Offer& o) { return TermText(o.startDay, o.payoffDay); });
  row("APR", [&](const Offer& o) { return rate(o.cost.APR); });
  row("APRC", [&](const Offer& o) { return rate(o.cost.APRC); });
  row("Total of Payments", [&](const Offer& o) { return MoneyText(S, o.cost.TotalOfPayments); });
  row("Total Interest", [&](const Offer& o) { return MoneyText(S, o.totalInterest); });
  row("Fees", [&](const Offer& o) { return MoneyText(S, o.fees); });
  row("Payoff Date", [&](const Offer& o) { return FormatDatePicture(o.payoffDay, S.intl.IntDateFmt); });
  row("Interest Saved", [&](const Offer& o) { return MoneyText(S, o.interestSaved); });
  row("Months Saved", [&](const Offer& o) { return TrimBlanks(FormatPicture(S, o.monthsSaved, "#Intl(#######.#)")); });

  std::vector<std::size_t> width(table[0].size(), 0);
  for (const auto& cells : table)
    for (std::size_t k = 0; k < cells.size(); ++k) width[k] = std::max(width[k], Utf8Length(cells[k]));
  for (const auto& cells : table) {
    std::string line;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const std::string pad(width[k] - Utf8Length(cells[k]), ' ');
      line += k == 0 ? cells[k] + pad : "  " + pad + cells[k];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::cout << line << "\n";
  }
  for (const Offer& o : offers)
    if (!o.cost.APR) std::cout << o.name << ": " << o.cost.message << "\n";
}

void PrintJson(const std::vector<Offer>& offers) {
  nlohmann::json list = nlohmann::json::array();
  for (const Offer& o : offers) {
    nlohmann::json j = {{"File", o.name},
                        {"Payment", o.payment},
                        {"Payments", o.payments},
                        {"Term", TermText(o.startDay, o.payoffDay)},
                        {"TermMonths", o.termMonths},
                        {"APR", nullptr},
                        {"APRC", nullptr},
                        {"TotalOfPayments", o.cost.TotalOfPayments},
                        {"TotalInterest", o.totalInterest},
                        {"Fees", o.fees},
                        {"PayoffDate", Iso(o.payoffDay)},
                        {"InterestSaved", o.interestSaved},
                        {"MonthsSaved", o.monthsSaved}};
    if (o.cost.APR && o.cost.APRC) {
      j["APR"] = *o.cost.APR;
      j["APRC"] = *o.cost.APRC;
    } else {
      j["Message"] = o.cost.message;
    }
    list.push_back(std::move(j));
  }
  const nlohmann::json out = {{"offers", list}};
  std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

bool WriteComparison(const ExportTable& table, const std::string& path, std::string& error) {
  std::string bytes;
  if (FormatOfPath(path) == ExportFormat::Csv)
    bytes = CsvBytes(table);
  else if (!XlsxBytes(table, "Comparison", bytes, error))
    return false;
  return WriteFileAtomically(path, bytes, &error);
}

// One data file loaded into a state and platform of its own, so that the
// files are read side by side: the load keeps nothing shared between states,
// and what it has to say comes back in the outcome. A comparison never edits,
// so it takes no undo snapshot.
struct LoadedOffer {
  Outcome<> opened;
  std::optional<Offer> offer;
};

LoadedOffer LoadOffer(const KvState& base, const RegionalSettings& regional, const std::string& file) {
  KvState S = base;
  ConsolePlatform P;
  P.regional = regional;
  ScheduleSession session{S, P, {}};
  S.sched.FileName1 = file;
  LoadedOffer loaded;
  loaded.opened = LoadDataFile(session);
  if (loaded.opened.accepted()) loaded.offer = ScheduleOffer(S, file);
  return loaded;
}

int Compare(const Options& o) {
  ConsolePlatform P;
  const std::string locale = o.locale.empty() ? LocaleNameFromEnvironment() : o.locale;
  if (!RegionalPreset(locale, P.regional)) {
    std::cerr << "kvplus-cli: unknown locale: " << locale << "\n";
    return kBadInput;
  }
  KvState base;
  InitializeVariables(base);
  InternationalVariables(base, P);

  std::vector<std::future<LoadedOffer>> loads;
  for (const std::string& file : o.compareFiles)
    loads.push_back(std::async(std::launch::async, LoadOffer, std::cref(base), std::cref(P.regional), std::cref(file)));
  // Said in the order of the files, up to the first that does not open.
  std::vector<Offer> offers;
  for (std::size_t k = 0; k < loads.size(); ++k) {
    LoadedOffer loaded = loads[k].get();
    for (const Message& m : loaded.opened.messages) P.MessageBox(m.text, m.caption, m.buttons, m.icon, 0);
    if (!loaded.opened.accepted()) {
      std::cerr << "kvplus-cli: cannot open " << o.compareFiles[k] << "\n";
      return kFileError;
    }
    offers.push_back(std::move(*loaded.offer));
  }
  CompareWithFirst(offers);

  if (!o.exports.empty()) {
    const ExportTable table = ComparisonExportTable(offers, base.intl);
    for (const std::string& file : o.exports) {
      std::string error;
      if (!WriteComparison(table, file, error)) {
        std::cerr << "kvplus-cli: cannot export " << file << ": " << error << "\n";
        return kFileError;
      }
    }
  }
  if (o.format == "json") {
    PrintJson(offers);
  } else if (o.format == "csv") {
    const std::string csv = CsvBytes(ComparisonExportTable(offers, base.intl));
    std::cout.write(csv.data(), static_cast<std::streamsize>(csv.size()));
  } else {
    PrintTable(base, offers);
  }
  return 0;
}

}  // namespace

bool IsComparisonExportFile(const std::string& path) {
  const auto format = FormatOfPath(path);
  return format == ExportFormat::Csv || format == ExportFormat::Xlsx;
}

bool CompareOptionsUsable(const Options& o, std::string& error) {
  if (o.compareFiles.size() < 2 || o.compareFiles.size() > 4) {
    error = "compare needs two to four data files";
    return false;
  }
  for (const std::string& option : o.given)
    if (option != "--locale" && option != "--format" && option != "--export") {
      error = option + " does not apply to compare";
      return false;
    }
  for (const std::string& file : o.exports)
    if (!IsComparisonExportFile(file)) {
      error = "--export: a comparison is written to .csv or .xlsx files, not " + file;
      return false;
    }
  return true;
}

int RunCompare(const Options& o) {
  try {
    return Compare(o);
  } catch (const std::bad_alloc&) {
    std::cerr << "kvplus-cli: the run stopped: there is not enough memory for it\n";
    return kBadInput;
  } catch (const std::filesystem::filesystem_error& e) {
    std::cerr << "kvplus-cli: the run stopped: " << e.path1().string() << " could not be read or written\n";
    return kFileError;
  }
}

}  // namespace kv::cli
