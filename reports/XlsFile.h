#pragma once
// Excel 97 workbook file: the BIFF8 "Workbook" stream inside a compound
// document (written by libgsf). Kept out of the logic library because libgsf
// brings GLib.

#include <string>

#include "reports/ExportTables.h"

namespace kv {

bool XlsBytes(const ExportTable& t, const std::string& sheetName, std::string& out, std::string& error);

}  // namespace kv
