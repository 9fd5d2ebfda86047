#include "tests/reports/ExportTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "reports/XlsFile.h"
#include "tests/support/TempDir.h"

namespace kv::test {

ProgramRun RunReader(const std::string& script, const std::string& file) {
  return RunProgram({"/usr/bin/python3", std::string(KV_READERS_DIR) + "/" + script, file}, 120);
}

namespace {

// Converts `file` with LibreOffice headless, in a profile of its own, to the
// `extension` type with `filter`; the converted file's text, or "".
std::string LibreOfficeConvert(const std::string& file, const std::string& outDir, const std::string& filter,
                               const std::string& extension, std::string& error) {
  static std::atomic<int> serial{0};
  const std::string profile = "/tmp/kv-lo-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  const ProgramRun r = RunProgram({"soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                                   "--convert-to", filter, "--outdir", outDir, file},
                                  180);
  std::error_code ec;
  std::filesystem::remove_all(profile, ec);
  const std::string converted = outDir + "/" + std::filesystem::path(file).stem().string() + "." + extension;
  if (r.status != 0 || !std::filesystem::exists(converted)) {
    error = "soffice status " + std::to_string(r.status) + ": " + r.out + r.err;
    return "";
  }
  return ReadFileText(converted);
}

}  // namespace

std::string LibreOfficeCsv(const std::string& file, const std::string& outDir, std::string& error) {
  // Separator, quote, UTF-8, first line, ..., numbers as stored (not as shown).
  return LibreOfficeConvert(file, outDir, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false",
                            "csv", error);
}

ProgramRun LibreOfficeCells(const std::string& file, const std::string& outDir, int rows) {
  std::string error;
  if (LibreOfficeConvert(file, outDir, "fods", "fods", error).empty()) return {1, "", error};
  const std::string fods = outDir + "/" + std::filesystem::path(file).stem().string() + ".fods";
  return RunProgram({"/usr/bin/python3", std::string(KV_READERS_DIR) + "/read_fods.py", fods, std::to_string(rows)},
                    120);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    start = nl + 1;
  }
  return out;
}

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t p = line.find(sep, start);
    out.push_back(line.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) return out;
    start = p + 1;
  }
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        field += '"', ++i;
      else if (c == '"')
        quoted = false;
      else
        field += c;
    } else if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  if (any || !field.empty() || !row.empty()) {
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

void FillYears(KvState& S, int years) {
  auto& r = S.reports;
  r.YrNum = years;
  r.SOY_Date = {""};
  r.EOY_Date = {""};
  r.Yearly_Pmt = r.Yearly_IntPmt = r.Yearly_PrPmt = r.EOY_Bal = r.EOY_CumInt = {0};
  double balance = 100000, cum = 0;
  for (int y = 1; y <= years; ++y) {
    char from[32], until[32];
    std::snprintf(from, sizeof from, "01/01/%04d", 2003 + y);
    std::snprintf(until, sizeof until, "12/31/%04d", 2003 + y);
    const double interest = balance * 0.0617 + 1.0 / 3.0, principal = 1234.5 + y / 7.0;
    balance -= principal;
    cum += interest;
    r.SOY_Date.push_back(from);
    r.EOY_Date.push_back(until);
    r.Yearly_Pmt.push_back(interest + principal);
    r.Yearly_IntPmt.push_back(interest);
    r.Yearly_PrPmt.push_back(principal);
    r.EOY_Bal.push_back(balance);
    r.EOY_CumInt.push_back(cum);
  }
}

ExportBackends TestBackends() {
  ExportBackends b;
  b.xls = XlsBytes;
  return b;
}

}  // namespace kv::test
