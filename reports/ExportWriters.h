#pragma once
// File formats of the exports. Each writer builds the whole file in memory;
// the caller writes it atomically. A writer that cannot represent the table
// (too many rows for the format, a failing library) returns false and says
// why in `error`.

#include <string>
#include <vector>

#include "reports/ExportTables.h"

namespace kv {

// Shortest plain decimal text (no exponent) that reads back as exactly the
// same double, with a full stop.
std::string ExactNumberText(double v);

// RFC 4180: CR LF after every record, a field quoted when it holds a comma,
// a quote, CR or LF. Numbers at full precision, texts as shown. The heading
// row, when the table has one, comes first. A number that is not finite is
// no figure: an empty field (here and in the spreadsheets).
std::string CsvBytes(const ExportTable& t);

// Text lines, each ended by CR LF.
std::string TextLinesBytes(const std::vector<std::string>& lines);

// The spreadsheets (XLSX, XLS, WKS) make every column as wide as its widest
// cell shows, and show the columns as their CellLook says. XLSX and XLS hold
// the dates of date columns as date cells in the regional order; WKS keeps
// them as the texts (other programs read no date formats from WKS files).

// Lotus 1-2-3 worksheet (.WKS; the Release 2 mark when more than 2,048 rows).
bool WksBytes(const ExportTable& t, std::string& out, std::string& error);

// dBASE III table with the columns' field descriptions (written by shapelib),
// its header dated `writtenOn` (a day number).
bool DbfBytes(const ExportTable& t, long writtenOn, std::string& out, std::string& error);

// Office Open XML workbook (written by libxlsxwriter).
bool XlsxBytes(const ExportTable& t, const std::string& sheetName, std::string& out, std::string& error);

// The "Workbook" stream of an Excel 97 (BIFF8) file: one sheet with the table.
// XlsBytes (XlsFile.h) puts it into its compound-document container.
bool Biff8WorkbookStream(const ExportTable& t, const std::string& sheetName, std::string& out, std::string& error);

}  // namespace kv
