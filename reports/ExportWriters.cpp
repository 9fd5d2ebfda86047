/*
 * Turns an ExportTable into the bytes of CSV, plain text lines, Lotus 1-2-3 WKS, dBASE, XLSX and a
 * BIFF8 workbook stream. Each writer walks rows 0..Rows()-1 and the columns in table order,
 * choosing cell formats from each column's look. The WKS, XLSX and BIFF8 writers size their
 * columns from ShownColumnChars. WKS and BIFF8 records are built by hand from little-endian
 * Put16/Put32/PutDouble fields framed by Record. dBASE goes through shapelib hooks that write into
 * a thread-local in-memory file, and XLSX through libxlsxwriter into a temporary folder that is
 * read back; these writers return false with a user-facing text in `error`.
 */
#include "reports/ExportWriters.h"

#include <shapefil.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Dates.h"

namespace kv {

namespace {

// The shortest fixed-notation text that reads back as `v`, appended.
void AppendExactNumber(std::string& out, double v) {
  // Negative zero compares equal to 0, so it is written as "0" rather than "-0". Without a
  // precision, to_chars fixed gives the shortest text that reads back exactly.
  if (v == 0) {  // also -0
    out += '0';
    return;
  }
  char b[400];  // fixed notation of the largest double
  const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed);
  out.append(b, r.ptr);
}

}  // namespace

// Used for dBASE error messages and for the width of General cells.
std::string ExactNumberText(double v) {
  std::string out;
  AppendExactNumber(out, v);
  return out;
}

namespace {

// A cell that a spreadsheet gets as a date: a day it has (1 January 1900 on).
bool IsSheetDate(const ExportColumn& c, std::size_t r) {
  // Day 0 marks a text that is no date, and a column whose days are shorter than its texts has no
  // day for row r; both cases fall back to writing the text.
  return c.look == CellLook::Date && r < c.days.size() && c.days[r] >= 1;
}

// The spreadsheets' serial of a day: they count a 29 February 1900.
double SheetSerial(long day) { return static_cast<double>(day < 60 ? day : day + 1); }

// Counts the bytes that are not continuation bytes (10xxxxxx), so each UTF-8 sequence counts once;
// a two-byte "é" counts 1.
std::size_t Utf8Chars(const std::string& t) {
  std::size_t n = 0;
  for (unsigned char c : t) n += (c & 0xC0) != 0x80;
  return n;
}

// Characters of a number as its column's look shows it.
std::size_t ShownChars(CellLook look, double v) {
  char b[400];
  const auto fixed = [&](int decimals) {
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc{} ? static_cast<std::size_t>(r.ptr - b) : std::size_t{24};
  };
  switch (look) {
    case CellLook::Whole: return fixed(0);
    case CellLook::Rate: return fixed(3);
    case CellLook::Money: {
      const std::size_t len = fixed(2), integer = len - 3 - (v < 0 ? 1 : 0);
      return len + (integer > 0 ? (integer - 1) / 3 : 0);  // the thousands separators
    }
    default: return std::min<std::size_t>(ExactNumberText(v).size(), 11);  // "General" keeps about 11
  }
}

// Characters of the widest cell of every column as the spreadsheet shows it.
std::vector<std::size_t> ShownColumnChars(const ExportTable& t) {
  std::vector<std::size_t> chars;
  for (std::size_t k = 0; k < t.columns.size(); ++k) {
    const ExportColumn& c = t.columns[k];
    std::size_t widest = k < t.headings.size() ? std::max<std::size_t>(1, Utf8Chars(t.headings[k])) : 1;
    if (c.text)
      for (const std::string& text : c.texts) widest = std::max(widest, Utf8Chars(text));
    else
      for (double v : c.numbers) widest = std::max(widest, ShownChars(c.look, v));
    chars.push_back(widest);
  }
  return chars;
}

}  // namespace

namespace {

// ------------------------------------------------------------ little-endian bytes
void Put16(std::string& o, unsigned v) {
  // Low byte first; only the low 16 bits of v are written.
  o += static_cast<char>(v & 0xFF);
  o += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& o, std::uint32_t v) {
  Put16(o, v & 0xFFFF);
  Put16(o, v >> 16);
}
// The IEEE bits are copied out and written low word first, so the bytes are little-endian on any
// host.
void PutDouble(std::string& o, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Put32(o, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
  Put32(o, static_cast<std::uint32_t>(bits >> 32));
}
// The length field counts only the body, not the 4-byte id and length header.
void Record(std::string& o, unsigned id, const std::string& body) {
  Put16(o, id);
  Put16(o, static_cast<unsigned>(body.size()));
  o += body;
}

// UTF-8 to UTF-16 code units; a malformed byte becomes U+FFFD.
std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80)
      cp = c;
    else if ((c >> 5) == 6)
      len = 2, cp = c & 0x1F;
    else if ((c >> 4) == 14)
      len = 3, cp = c & 0x0F;
    else if ((c >> 3) == 30)
      len = 4, cp = c & 0x07;
    else
      len = 0;
    if (len == 0 || i + len > s.size()) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!ok) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    // Code points above U+FFFF become a surrogate pair. For example, U+1F600 minus 0x10000 is
    // 0xF600, giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

// ------------------------------------------------------------ Lotus 1-2-3
constexpr unsigned kWksBof = 0x0000, kWksEof = 0x0001, kWksRange = 0x0006, kWksColumnWidth = 0x0008,
                   kWksNumber = 0x000E, kWksLabel = 0x000F;
// WksBytes picks the release in BOF by row count: the first for up to 2048 rows, the second for up
// to 8192.
constexpr unsigned kWksRelease1 = 0x0404, kWksRelease2 = 0x0406;
constexpr std::size_t kWksRelease1Rows = 2048, kWksRelease2Rows = 8192, kWksLabelMax = 239;
// Cell formats: protected (bit 7), the kind (bits 4 to 6) and the decimals.
constexpr unsigned char kWksDefaultFormat = 0xFF, kWksFixed0 = 0x80, kWksFixed3 = 0x83, kWksComma2 = 0xC2;
constexpr std::size_t kWksMaxColumnChars = 240;

// Plain and Date number columns, and all text columns, get the default format.
unsigned char WksFormat(CellLook look) {
  switch (look) {
    case CellLook::Whole: return kWksFixed0;
    case CellLook::Rate: return kWksFixed3;
    case CellLook::Money: return kWksComma2;
    default: return kWksDefaultFormat;
  }
}

// ------------------------------------------------------------ BIFF8
constexpr unsigned kBiffBof = 0x0809, kBiffEof = 0x000A, kBiffCodepage = 0x0042, kBiffWindow1 = 0x003D,
                   kBiffFont = 0x0031, kBiffFormat = 0x041E, kBiffXf = 0x00E0, kBiffStyle = 0x0293,
                   kBiffBoundSheet = 0x0085, kBiffColInfo = 0x007D, kBiffDimensions = 0x0200, kBiffNumber = 0x0203,
                   kBiffLabel = 0x0204, kBiffWindow2 = 0x023E;
// Limits enforced by Biff8WorkbookStream: a row or column count above them is refused, a label is
// cut to 255 characters, and a width to 255 characters.
constexpr std::size_t kBiffMaxRows = 65536, kBiffMaxCols = 256, kBiffLabelMax = 255, kBiffMaxColumnChars = 255;
// Number formats: Excel's own "0" and "#,##0.00", and the program's.
constexpr unsigned kBiffWholeFormat = 1, kBiffMoneyFormat = 4, kBiffRateFormat = 164, kBiffDateFormat = 165;
// Cell formats after the 15 style formats, one per look.
constexpr unsigned kBiffCellXf = 15, kBiffWholeXf = 16, kBiffMoneyXf = 17, kBiffRateXf = 18, kBiffDateXf = 19;

// Cell XFs 15..19 are written in the order General, whole, money, rate, date by the loop over {0,
// kBiffWholeFormat, kBiffMoneyFormat, kBiffRateFormat, kBiffDateFormat}. These constants depend on
// that order.
unsigned BiffXfOf(CellLook look) {
  switch (look) {
    case CellLook::Whole: return kBiffWholeXf;
    case CellLook::Money: return kBiffMoneyXf;
    case CellLook::Rate: return kBiffRateXf;
    case CellLook::Date: return kBiffDateXf;
    default: return kBiffCellXf;
  }
}

// `kind` is the substream type: the caller passes one for the workbook globals and another for the
// worksheet.
std::string BiffBof(unsigned kind) {
  std::string b;
  Put16(b, 0x0600);  // BIFF8
  Put16(b, kind);
  Put16(b, 0x0DBB);  // build
  Put16(b, 0x07CC);  // year
  Put32(b, 0);
  Put32(b, 0x06);
  return b;
}

// XLUnicodeString: 16-bit length (or 8-bit when `shortLength`), option byte,
// characters as Latin-1 bytes when they all fit, else UTF-16.
std::string BiffString(const std::u16string& s, bool shortLength) {
  std::string b;
  if (shortLength)
    b += static_cast<char>(s.size());
  else
    Put16(b, static_cast<unsigned>(s.size()));
  bool wide = false;
  for (char16_t ch : s) wide = wide || ch > 0xFF;
  b += static_cast<char>(wide ? 1 : 0);
  for (char16_t ch : s) {
    if (wide)
      Put16(b, ch);
    else
      b += static_cast<char>(ch);
  }
  return b;
}

// Style XFs are written first, then cell XFs that each carry one number format. A cell XF with
// format 0 claims no attributes of its own.
std::string BiffXf(bool style, unsigned numberFormat = 0) {
  std::string b;
  Put16(b, 0);                        // font
  Put16(b, numberFormat);             // 0: General
  Put16(b, style ? 0xFFF5 : 0x0001);  // locked; a style format has no parent
  b += static_cast<char>(0x20);       // general alignment, bottom
  b += '\0';
  b += '\0';
  // Which attributes a cell format sets itself: here only its number format.
  b += static_cast<char>(style ? 0xF4 : numberFormat ? 0x04 : 0x00);
  Put32(b, 0);
  Put32(b, 0);
  Put16(b, 0x20C0);  // default pattern colours
  return b;
}

// ------------------------------------------------------------ dBASE via shapelib
// shapelib reads and writes through hooks; these keep the file in memory.
struct MemoryFile {
  // `pos` may lie past the end of `bytes` after a seek; the next write fills the gap.
  std::string bytes;
  std::size_t pos = 0;
};
// MemOpen ignores the name and mode and returns this pointer. DbfBytes therefore sets it before
// DBFCreateLL and clears it after DBFClose. It is thread_local, so exports on different threads
// each reach their own buffer.
thread_local MemoryFile* tCurrentDbf = nullptr;

SAFile MemOpen(const char*, const char*) { return reinterpret_cast<SAFile>(tCurrentDbf); }
MemoryFile* Mem(SAFile f) { return reinterpret_cast<MemoryFile*>(f); }
// Copies at most what lies between pos and the end, and returns the count of whole items read; a
// size of 0 returns 0.
SAOffset MemRead(void* p, SAOffset size, SAOffset n, SAFile f) {
  MemoryFile* m = Mem(f);
  const std::size_t want = static_cast<std::size_t>(size * n);
  const std::size_t have = m->pos < m->bytes.size() ? m->bytes.size() - m->pos : 0;
  const std::size_t got = std::min(want, have);
  std::memcpy(p, m->bytes.data() + m->pos, got);
  m->pos += got;
  return size ? static_cast<SAOffset>(got / size) : 0;
}
// The buffer grows with zero bytes up to pos + len, so a write after a seek past the end leaves
// zeros in the gap. It reports all n items as written.
SAOffset MemWrite(void* p, SAOffset size, SAOffset n, SAFile f) {
  MemoryFile* m = Mem(f);
  const std::size_t len = static_cast<std::size_t>(size * n);
  if (m->bytes.size() < m->pos + len) m->bytes.resize(m->pos + len);
  std::memcpy(m->bytes.data() + m->pos, p, len);
  m->pos += len;
  return n;
}
// SEEK_END is measured from the current byte count. The offset is not bounds-checked here, and 0
// (success) is always returned.
SAOffset MemSeek(SAFile f, SAOffset offset, int whence) {
  MemoryFile* m = Mem(f);
  const std::size_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->bytes.size();
  m->pos = base + static_cast<std::size_t>(offset);
  return 0;
}
SAOffset MemTell(SAFile f) { return static_cast<SAOffset>(Mem(f)->pos); }
// Nothing to flush, close or remove: the bytes stay in the MemoryFile until DbfBytes moves them
// out.
int MemFlush(SAFile) { return 0; }
int MemClose(SAFile) { return 0; }
int MemRemove(const char*) { return 0; }
// shapelib's own wording is not shown to the user; the caller says what failed.
void MemError(const char*) {}

// What went wrong in the program's words, not libxlsxwriter's.
std::string WorkbookErrorText(lxw_error err) {
  switch (err) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "There is not enough memory for the workbook.";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "A text is longer than a workbook cell holds.";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return "The table has more rows than a workbook holds.";
    default: return "The workbook could not be written.";
  }
}

std::string Ascii(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

namespace {

// A field is quoted only when it holds a comma, a quote, CR or LF, and inside the quotes each
// quote is doubled; for example, a"b becomes "a""b".
void AppendCsvText(std::string& out, const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace

// A heading record is written only when headings exist. Number cells that are not finite stay
// empty, as does a text column shorter than the row. Each note is one single-field record after
// the rows, and every record ends in CR LF.
std::string CsvBytes(const ExportTable& t) {
  std::string out;
  const std::size_t rows = t.Rows();
  out.reserve(rows * t.columns.size() * 12);
  if (!t.headings.empty()) {
    for (std::size_t c = 0; c < t.headings.size(); ++c) {
      if (c > 0) out += ',';
      AppendCsvText(out, t.headings[c]);
    }
    out += "\r\n";
  }
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
      if (c > 0) out += ',';
      const ExportColumn& col = t.columns[c];
      if (!col.text) {  // digits, sign and point: never quoted
        if (r < col.numbers.size() && std::isfinite(col.numbers[r])) AppendExactNumber(out, col.numbers[r]);
        continue;
      }
      // A named empty string is needed because AppendCsvText takes a reference.
      static const std::string kNone;
      AppendCsvText(out, r < col.texts.size() ? col.texts[r] : kNone);
    }
    out += "\r\n";
  }
  for (const std::string& note : t.notes) {
    AppendCsvText(out, note);
    out += "\r\n";
  }
  return out;
}

// Unlike the clipboard texts, every line ends in CR LF, the last one included; the reserve is the
// exact size.
std::string TextLinesBytes(const std::vector<std::string>& lines) {
  std::string out;
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  out.reserve(size);
  for (const std::string& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// A table over 8192 rows or 256 columns is refused before `out` is touched. Records follow in the
// order BOF, RANGE, one width per column, the cells row by row, then EOF. Every column must hold
// Rows() values, since cells are read by index without checks.
bool WksBytes(const ExportTable& t, std::string& out, std::string& error) {
  const std::size_t rows = t.Rows(), cols = t.columns.size();
  if (rows > kWksRelease2Rows || cols > 256) {
    error = "A Lotus 1-2-3 worksheet holds at most 8192 rows; this table has " + std::to_string(rows) + ".";
    return false;
  }
  out.clear();
  std::string b;
  Put16(b, rows > kWksRelease1Rows ? kWksRelease2 : kWksRelease1);
  Record(out, kWksBof, b);
  b.clear();
  // RANGE spans from cell 0,0 to the last column and row; an empty table gives 0,0.
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, cols ? static_cast<unsigned>(cols - 1) : 0);
  Put16(b, rows ? static_cast<unsigned>(rows - 1) : 0);
  Record(out, kWksRange, b);
  // 1-2-3 shows a cell in a column one character wider than its text.
  const std::vector<std::size_t> chars = ShownColumnChars(t);
  for (std::size_t c = 0; c < cols; ++c) {
    b.clear();
    Put16(b, static_cast<unsigned>(c));
    // The width is the shown characters plus 2, capped at 240 so it fits the single byte.
    b += static_cast<char>(std::min(chars[c] + 2, kWksMaxColumnChars));
    Record(out, kWksColumnWidth, b);
  }
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      const ExportColumn& col = t.columns[c];
      b.clear();
      b += static_cast<char>(col.text ? kWksDefaultFormat : WksFormat(col.look));
      Put16(b, static_cast<unsigned>(c));
      Put16(b, static_cast<unsigned>(r));
      if (col.text) {
        // Labels keep only ASCII, are cut to 239 characters, and are written with an apostrophe
        // prefix and a NUL terminator. An empty label writes no cell record at all.
        const std::string text = Ascii(col.texts[r]).substr(0, kWksLabelMax);
        if (text.empty()) continue;
        b += '\'' + text + '\0';
        Record(out, kWksLabel, b);
      } else {
        PutDouble(b, col.numbers[r]);
        Record(out, kWksNumber, b);
      }
    }
  }
  Record(out, kWksEof, "");
  return true;
}

// The first failure stops all further field and cell writes through `ok`. The handle is closed and
// the thread-local pointer cleared on every path. `out` receives the bytes only on success;
// otherwise `error` keeps a value-specific text or gets the general one.
bool DbfBytes(const ExportTable& t, long writtenOn, std::string& out, std::string& error) {
  MemoryFile file;
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.FOpen = MemOpen;
  hooks.FRead = MemRead;
  hooks.FWrite = MemWrite;
  hooks.FSeek = MemSeek;
  hooks.FTell = MemTell;
  hooks.FFlush = MemFlush;
  hooks.FClose = MemClose;
  hooks.Remove = MemRemove;
  hooks.Error = MemError;
  tCurrentDbf = &file;
  // Language driver 0x57: Windows ANSI, as dBASE for Windows marks it.
  DBFHandle h = DBFCreateLL("export.dbf", "LDID/87", &hooks);
  bool ok = h != nullptr;
  if (ok) {
    int y, m, d;
    SplitDate(writtenOn, y, m, d);
    // shapelib takes the year as years since 1900.
    DBFSetLastModifiedDate(h, y - 1900, m, d);
  }
  for (std::size_t c = 0; ok && c < t.columns.size(); ++c) {
    const ExportColumn& col = t.columns[c];
    ok = DBFAddNativeFieldType(h, col.name.c_str(), col.text ? 'C' : 'N', col.length, col.decimals) >= 0;
  }
  const std::size_t rows = t.Rows();
  for (std::size_t r = 0; ok && r < rows; ++r) {
    for (std::size_t c = 0; ok && c < t.columns.size(); ++c) {
      const ExportColumn& col = t.columns[c];
      const int row = static_cast<int>(r), field = static_cast<int>(c);
      if (col.text) {
        // A longer date text is cut to the field; shapelib reports the cut,
        // which is not a failure here.
        const std::string text = Ascii(col.texts[r]).substr(0, static_cast<std::size_t>(col.length));
        ok = DBFWriteStringAttribute(h, row, field, text.c_str()) != 0;
      } else {
        const double v = col.numbers[r];
        // The field's text as shapelib makes it ("%*.*f": right-aligned, the
        // value correctly rounded, a full stop whatever the locale), made
        // without printf, which costs more than the whole table.
        char text[64];
        // The fast path needs a finite value and a length under 64, and its text must fit the
        // field; it is then right-aligned with blanks. For example, length 15, 2 decimals and
        // 1234.5 give "1234.50" after 8 blanks. Anything else goes through
        // DBFWriteDoubleAttribute, and only its failure names the value.
        const auto made = std::isfinite(v) && col.length < static_cast<int>(sizeof text)
                              ? std::to_chars(text, text + sizeof text - 1, v, std::chars_format::fixed, col.decimals)
                              : std::to_chars_result{nullptr, std::errc::value_too_large};
        const auto len = made.ec == std::errc{} ? made.ptr - text : -1;
        if (len >= 0 && len <= col.length) {
          char padded[64];
          std::memset(padded, ' ', static_cast<std::size_t>(col.length - len));
          std::memcpy(padded + (col.length - len), text, static_cast<std::size_t>(len));
          padded[col.length] = '\0';
          ok = DBFWriteAttributeDirectly(h, row, field, padded) != 0;
        } else {
          ok = DBFWriteDoubleAttribute(h, row, field, v) != 0;
          if (!ok) error = "The value " + ExactNumberText(v) + " does not fit the field " + col.name + ".";
        }
      }
    }
  }
  // The bytes are taken only after the handle is closed, so shapelib's last writes to the
  // MemoryFile are included.
  if (h) DBFClose(h);
  tCurrentDbf = nullptr;
  if (!ok) {
    if (error.empty()) error = "The dBASE table could not be written.";
    return false;
  }
  out = std::move(file.bytes);
  return true;
}

// The workbook goes into a fresh mkdtemp folder. The folder is removed on every path after it was
// made. The read-back is capped at 1 << 30 bytes.
bool XlsxBytes(const ExportTable& t, const std::string& sheetName, std::string& out, std::string& error) {
  // libxlsxwriter writes to a named file: use a private one, then read it back.
  std::error_code ec;
  std::string dir = (std::filesystem::temp_directory_path(ec) / "kv-xlsx-XXXXXX").string();
  if (ec || !mkdtemp(dir.data())) {
    error = "No temporary folder for the workbook.";
    return false;
  }
  const std::string path = dir + "/book.xlsx";
  bool ok = false;
  if (lxw_workbook* wb = workbook_new(path.c_str())) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.c_str());
    const std::size_t rows = t.Rows();
    lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    // Notes take their own rows plus the empty row before them.
    const std::size_t noteRows = t.notes.empty() ? 0 : t.notes.size() + 1;
    if (rows + (t.headings.empty() ? 0 : 1) + noteRows > LXW_ROW_MAX) {
      err = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    }
    auto numberFormat = [wb](const std::string& code) {
      lxw_format* f = workbook_add_format(wb);
      if (f) format_set_num_format(f, code.c_str());
      return f;
    };
    // Formats are created once per workbook and shared. The Plain look has no format, so its cells
    // stay General.
    lxw_format *whole = numberFormat("0"), *money = numberFormat("#,##0.00"), *rate = numberFormat("0.000"),
               *date = numberFormat(t.dateFormat);
    auto formatOf = [&](CellLook look) -> lxw_format* {
      switch (look) {
        case CellLook::Whole: return whole;
        case CellLook::Money: return money;
        case CellLook::Rate: return rate;
        case CellLook::Date: return date;
        default: return nullptr;
      }
    };
    // Widths in characters, with room either side of the widest text.
    const std::vector<std::size_t> chars = ShownColumnChars(t);
    // Each column gets its look's format as the column default, so empty cells in it are formatted
    // too.
    for (std::size_t c = 0; err == LXW_NO_ERROR && c < t.columns.size(); ++c)
      err = worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 static_cast<double>(chars[c]) + 2, formatOf(t.columns[c].look));
    const std::size_t top = t.headings.empty() ? 0 : 1;
    for (std::size_t c = 0; err == LXW_NO_ERROR && c < t.headings.size(); ++c)
      err = worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), t.headings[c].c_str(), nullptr);
    for (std::size_t r = 0; err == LXW_NO_ERROR && r < rows; ++r)
      for (std::size_t c = 0; err == LXW_NO_ERROR && c < t.columns.size(); ++c) {
        const ExportColumn& col = t.columns[c];
        const auto row = static_cast<lxw_row_t>(r + top);
        const auto column = static_cast<lxw_col_t>(c);
        // Date cells with a day become serial numbers under the date format. Number cells that are
        // not finite, and empty texts, leave the cell blank.
        if (IsSheetDate(col, r))
          err = worksheet_write_number(ws, row, column, SheetSerial(col.days[r]), date);
        else if (!col.text) {
          if (std::isfinite(col.numbers[r]))
            err = worksheet_write_number(ws, row, column, col.numbers[r], formatOf(col.look));
        } else if (!col.texts[r].empty())
          err = worksheet_write_string(ws, row, column, col.texts[r].c_str(), nullptr);
      }
    // Notes go in column 0 starting one row below the last data row, which leaves one empty row.
    // For example, with no headings and 10 rows, the first note lands in row 11.
    for (std::size_t n = 0; err == LXW_NO_ERROR && n < t.notes.size(); ++n)
      err = worksheet_write_string(ws, static_cast<lxw_row_t>(top + rows + 1 + n), 0, t.notes[n].c_str(), nullptr);
    // The workbook is closed even after a failure, but its result is used only when nothing failed
    // before.
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
    ok = err == LXW_NO_ERROR;
    if (!ok) error = WorkbookErrorText(err);
  } else {
    error = "The workbook could not be started.";
  }
  if (ok) ok = ReadWholeFile(path, out, std::size_t{1} << 30, &error);
  std::filesystem::remove_all(dir, ec);
  return ok;
}

// Writes the globals substream, then one worksheet substream. BOUNDSHEET must hold the worksheet's
// absolute offset, which is computed ahead from the globals written so far. For that reason
// nothing may be added to `g` between that computation and the globals' EOF. A table over 65536
// rows or 256 columns is refused.
bool Biff8WorkbookStream(const ExportTable& t, const std::string& sheetName, std::string& out, std::string& error) {
  const std::size_t rows = t.Rows(), cols = t.columns.size();
  if (rows > kBiffMaxRows || cols > kBiffMaxCols) {
    error = "An Excel 97 worksheet holds at most 65536 rows; this table has " + std::to_string(rows) + ".";
    return false;
  }
  std::string g;  // workbook globals
  Record(g, kBiffBof, BiffBof(0x0005));
  {
    std::string b;
    Put16(b, 1200);  // UTF-16 texts
    Record(g, kBiffCodepage, b);
  }
  {
    std::string b;
    for (unsigned v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u}) Put16(b, v);
    Record(g, kBiffWindow1, b);
  }
  // Four fonts: Excel skips index 4, so four is the usual minimum.
  for (int i = 0; i < 4; ++i) {
    std::string b;
    Put16(b, 200);  // 10 pt
    Put16(b, 0);
    Put16(b, 0x7FFF);  // automatic colour
    Put16(b, 400);     // normal weight
    Put16(b, 0);
    b += std::string(4, '\0');
    b += BiffString(u"Arial", true);
    Record(g, kBiffFont, b);
  }
  // Rate and date use custom codes 164 and 165; whole and money use Excel's built-in formats, so
  // they need no FORMAT record.
  for (const auto& [index, code] :
       {std::pair{kBiffRateFormat, std::string("0.000")}, std::pair{kBiffDateFormat, t.dateFormat}}) {
    std::string b;
    Put16(b, index);
    b += BiffString(Utf16(code), false);
    Record(g, kBiffFormat, b);
  }
  // There are 15 style XFs, then 5 cell XFs in the order that BiffXfOf's indices depend on.
  for (int i = 0; i < 15; ++i) Record(g, kBiffXf, BiffXf(true));
  for (unsigned format : {0u, kBiffWholeFormat, kBiffMoneyFormat, kBiffRateFormat, kBiffDateFormat})
    Record(g, kBiffXf, BiffXf(false, format));
  {
    std::string b;
    Put16(b, 0x8000);  // built-in style on format 0
    b += '\0';         // "Normal"
    b += static_cast<char>(0xFF);
    Record(g, kBiffStyle, b);
  }
  // The sheet name is limited to the first 31 bytes of its UTF-8 text.
  const std::u16string name = Utf16(sheetName.substr(0, 31));
  // The BOUNDSHEET record size is the 4-byte record header, plus the 4-byte offset and 2 option
  // bytes, plus the short string. The offset comes to just past the globals' EOF, which is the
  // worksheet's first byte.
  const std::size_t boundSheetSize = 4 + 6 + BiffString(name, true).size();
  const std::size_t sheetOffset = g.size() + boundSheetSize + 4;  // + the globals' EOF
  {
    std::string b;
    Put32(b, static_cast<std::uint32_t>(sheetOffset));
    b += '\0';
    b += '\0';
    b += BiffString(name, true);
    Record(g, kBiffBoundSheet, b);
  }
  Record(g, kBiffEof, "");

  std::string s;  // the worksheet
  Record(s, kBiffBof, BiffBof(0x0010));
  // Column widths in 1/256 of a character, with room either side of the text.
  const std::vector<std::size_t> chars = ShownColumnChars(t);
  for (std::size_t c = 0; c < cols; ++c) {
    std::string b;
    Put16(b, static_cast<unsigned>(c));
    Put16(b, static_cast<unsigned>(c));
    // The width is the shown characters plus 2, capped at 255, then scaled to 1/256 of a
    // character.
    Put16(b, static_cast<unsigned>(std::min(chars[c] + 2, kBiffMaxColumnChars) * 256));
    Put16(b, BiffXfOf(t.columns[c].look));
    Put16(b, 0);
    Put16(b, 0);
    Record(s, kBiffColInfo, b);
  }
  {
    // DIMENSIONS holds the first row, the row count as one past the last row, then the first
    // column and one past the last column.
    std::string b;
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(rows));
    Put16(b, 0);
    Put16(b, static_cast<unsigned>(cols));
    Put16(b, 0);
    Record(s, kBiffDimensions, b);
  }
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      const ExportColumn& col = t.columns[c];
      std::string b;
      Put16(b, static_cast<unsigned>(r));
      Put16(b, static_cast<unsigned>(c));
      if (IsSheetDate(col, r)) {
        Put16(b, kBiffDateXf);
        PutDouble(b, SheetSerial(col.days[r]));
        Record(s, kBiffNumber, b);
      } else if (col.text) {
        Put16(b, kBiffCellXf);
        std::u16string text = Utf16(col.texts[r]);
        // An empty text writes no LABEL record, and a longer text is cut to 255 UTF-16 units.
        if (text.empty()) continue;
        if (text.size() > kBiffLabelMax) text.resize(kBiffLabelMax);
        b += BiffString(text, false);
        Record(s, kBiffLabel, b);
      } else {
        Put16(b, BiffXfOf(col.look));
        PutDouble(b, col.numbers[r]);
        Record(s, kBiffNumber, b);
      }
    }
  {
    std::string b;
    for (unsigned v : {0x06B6u, 0u, 0u, 0x40u, 0u, 0u, 0u, 0u, 0u}) Put16(b, v);
    Record(s, kBiffWindow2, b);
  }
  Record(s, kBiffEof, "");
  // The worksheet follows the globals directly, which makes the precomputed offset point at its
  // BOF.
  out = g + s;
  return true;
}

}  // namespace kv
