/*
 * Locates, builds and reads the package that sits after a launcher's executable image.
 * PackageStart finds where the package begins: for an ELF file ExecutableImageEnd measures the
 * image from its headers, and the start is that end rounded up to kPackageAlignment, with blank
 * padding in between. BuildPackage writes the layout that PackageReader::Parse later checks: a
 * header, a directory sorted by lower-case name, then the entries' data packed back to back up to
 * the end of the file. A reader keeps the whole file in memory, and Find and Data serve entries
 * from it only after a successful Parse.
 */
#include "package/Package.h"

#include <algorithm>
#include <set>

#include "platform/AtomicFile.h"

namespace kv {

const std::uint8_t kPackageColours[21][3] = {
    {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0xFF}, {0x80, 0x80, 0x80}, {0xFF, 0xFF, 0xFF},
    {0x00, 0x00, 0x80}, {0xFF, 0xFF, 0xFF}, {0x80, 0x00, 0x80}, {0xFF, 0xFF, 0xFF}, {0x00, 0x80, 0x00},
    {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0x00},
    {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0xFF}, {0x00, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0x00, 0xFF},
    {0xFF, 0xFF, 0xFF}};

namespace {

// Fixed package offset for a launcher whose file starts with "MZ"; PackageStart returns it without
// measuring that image.
constexpr std::size_t kWindowsPackageStart = 0x1400;

void SetErr(std::string* err, const std::string& why) {
  if (err) *err = why;
}

bool HasSuffix(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Checks only the four-byte ELF magic; ExecutableImageEnd does the further checks.
bool IsElf(const Bytes& f) { return f.size() >= 4 && f[0] == 0x7F && f[1] == 'E' && f[2] == 'L' && f[3] == 'F'; }

// Rounds v up to a multiple of to; e.g. 0x1234 with 0x200 gives 0x1400, and an exact multiple
// stays as it is.
std::size_t RoundUp(std::size_t v, std::size_t to) { return (v + to - 1) / to * to; }

}  // namespace

std::string AsciiLower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::size_t> ExecutableImageEnd(const Bytes& f, std::string* err) {
  if (!IsElf(f)) {
    SetErr(err, "not an ELF executable");
    return std::nullopt;
  }
  // 0x34 is the 52-byte size of a 32-bit ELF header; byte 5 equal to 1 is the ELF mark for
  // little-endian data.
  if (f.size() < 0x34 || f[5] != 1) {
    SetErr(err, "unsupported ELF file (only little-endian files are known)");
    return std::nullopt;
  }
  // Byte 4 is the ELF class, 1 for 32-bit and 2 for 64-bit, which sets the width of offsets and
  // sizes and where each header field lies.
  const bool is64 = f[4] == 2;
  if (!is64 && f[4] != 1) {
    SetErr(err, "unsupported ELF class");
    return std::nullopt;
  }
  // at() seeks and then reads; a read past the end leaves r not ok, which the r.ok() checks after
  // the reads catch.
  ByteReader r(f);
  auto at = [&r](std::size_t pos, int width) {
    r.seek(pos);
    return r.u(width);
  };
  const int word = is64 ? 8 : 4;
  const std::uint64_t headerSize = is64 ? 64 : 52;
  const std::uint64_t phoff = at(is64 ? 0x20 : 0x1C, word);
  const std::uint64_t shoff = at(is64 ? 0x28 : 0x20, word);
  const std::uint64_t phentsize = at(is64 ? 0x36 : 0x2A, 2);
  const std::uint64_t phnum = at(is64 ? 0x38 : 0x2C, 2);
  const std::uint64_t shentsize = at(is64 ? 0x3A : 0x2E, 2);
  const std::uint64_t shnum = at(is64 ? 0x3C : 0x30, 2);
  // A 64-bit header is 64 bytes, so a file of 52 to 63 bytes passes the first size check but fails
  // here.
  if (!r.ok() || f.size() < headerSize) {
    SetErr(err, "truncated ELF header");
    return std::nullopt;
  }
  std::uint64_t end = headerSize;
  // reach records the end of a byte range only when it lies wholly inside the file; it compares
  // size against the bytes left after off, so no sum can wrap before the check.
  auto reach = [&](std::uint64_t off, std::uint64_t size) {
    if (off > f.size() || size > f.size() - off) return false;
    end = std::max(end, off + size);
    return true;
  };
  // Both header tables must lie in the file; a zero count skips its table, whatever its offset
  // field holds.
  if ((phnum && !reach(phoff, phnum * phentsize)) || (shnum && !reach(shoff, shnum * shentsize))) {
    SetErr(err, "ELF header tables lie outside the file");
    return std::nullopt;
  }
  // Each program header's file offset and file size can extend the end, so the image reaches at
  // least to the last byte any segment takes from the file.
  for (std::uint64_t i = 0; i < phnum; ++i) {
    const std::uint64_t p = phoff + i * phentsize;
    const std::uint64_t off = at(p + (is64 ? 8 : 4), word);
    const std::uint64_t size = at(p + (is64 ? 0x20 : 0x10), word);
    if (!r.ok() || !reach(off, size)) {
      SetErr(err, "an ELF segment lies outside the file");
      return std::nullopt;
    }
  }
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const std::uint64_t s = shoff + i * shentsize;
    const std::uint64_t type = at(s + 4, 4);
    const std::uint64_t off = at(s + (is64 ? 0x18 : 0x10), word);
    const std::uint64_t size = at(s + (is64 ? 0x20 : 0x14), word);
    if (!r.ok()) {
      SetErr(err, "truncated ELF section header");
      return std::nullopt;
    }
    // Type 0 marks an unused section header and type 8 a section that takes no bytes in the file,
    // so neither has a range to check or count.
    if (type == 8 /* no bits in the file */ || type == 0) continue;
    if (!reach(off, size)) {
      SetErr(err, "an ELF section lies outside the file");
      return std::nullopt;
    }
  }
  // The result is the furthest byte reached by the header, both tables, the segments and the
  // sections; bytes after it, such as an appended package, are not counted.
  return static_cast<std::size_t>(end);
}

std::optional<std::size_t> PackageStart(const Bytes& f, std::string* err) {
  if (IsElf(f)) {
    auto end = ExecutableImageEnd(f, err);
    if (!end) return std::nullopt;
    // E.g. an image ending at 0x1234 gives a package start of 0x1400, and the 0x1CC bytes in
    // between must all be blanks (0x20), as BuildPackage writes them; an image ending on a
    // multiple of 0x200 has no padding.
    const std::size_t start = RoundUp(*end, kPackageAlignment);
    // A file that ends at the aligned image end holds no package bytes at all.
    if (start >= f.size()) {
      SetErr(err, "the program file carries no package");
      return std::nullopt;
    }
    for (std::size_t i = *end; i < start; ++i)
      if (f[i] != 0x20) {
        SetErr(err, "the padding before the package is damaged");
        return std::nullopt;
      }
    return start;
  }
  if (f.size() >= 2 && f[0] == 'M' && f[1] == 'Z') return kWindowsPackageStart;
  // A file starting "VX" is a bare package whose header lies at offset 0.
  if (f.size() >= 2 && f[0] == 'V' && f[1] == 'X') return 0;
  SetErr(err, "the file is neither a program with a package nor a package");
  return std::nullopt;
}

std::optional<Bytes> BuildPackage(const PackageContents& contents, std::string* err) {
  std::string why;
  // The launcher must be an ELF image that can be measured; one starting "MZ" is refused here.
  auto imageEnd = ExecutableImageEnd(contents.launcher, &why);
  if (!imageEnd) {
    SetErr(err, "launcher: " + why);
    return std::nullopt;
  }
  // The title field spans the 68 bytes from 0x5A to 0x9E, so 67 bytes leave room for a terminating
  // zero.
  if (contents.title.size() > 67) {
    SetErr(err, "title longer than 67 bytes");
    return std::nullopt;
  }
  // The entry count and the main index are stored in 16-bit fields.
  if (contents.entries.empty() || contents.entries.size() > 0xFFFF) {
    SetErr(err, "a package holds 1 to 65535 entries");
    return std::nullopt;
  }

  std::vector<const PackageInput*> sorted;
  std::set<std::string> seen;
  for (const auto& e : contents.entries) {
    const std::string name = AsciiLower(e.name);
    // A name must fit in the 260-byte name field with at least one zero after it, and may hold no
    // slash, backslash or zero byte.
    if (name.empty() || name.size() >= kDirNameSize ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
      SetErr(err, "bad entry name \"" + e.name + "\"");
      return std::nullopt;
    }
    // Duplicates are found after lower-casing, so "Logo.BMP" and "logo.bmp" clash.
    if (!seen.insert(name).second) {
      SetErr(err, "entry \"" + name + "\" is given twice");
      return std::nullopt;
    }
    const bool bmp = HasSuffix(name, ".bmp");
    if (!bmp && !HasSuffix(name, ".vlx")) {
      SetErr(err, "entry \"" + name + "\" is neither a module (.vlx) nor a picture (.bmp)");
      return std::nullopt;
    }
    if (bmp && (e.data.size() < 2 || e.data[0] != 'B' || e.data[1] != 'M')) {
      SetErr(err, "picture \"" + name + "\" is not a bitmap file");
      return std::nullopt;
    }
    sorted.push_back(&e);
  }
  // Sorting by lower-case name gives the strict byte order that Parse demands and that Find's
  // binary search relies on.
  std::sort(sorted.begin(), sorted.end(),
            [](const PackageInput* a, const PackageInput* b) { return AsciiLower(a->name) < AsciiLower(b->name); });
  const std::string mainName = AsciiLower(contents.mainModule);
  auto mainIt = std::find_if(sorted.begin(), sorted.end(),
                             [&](const PackageInput* e) { return AsciiLower(e->name) == mainName; });
  // The main module's position in the sorted list, not in the input, becomes the stored main
  // index.
  if (mainIt == sorted.end()) {
    SetErr(err, "the main module \"" + mainName + "\" is not among the entries");
    return std::nullopt;
  }

  const std::size_t start = RoundUp(*imageEnd, kPackageAlignment);
  // The copy stops at the measured image end, and blanks then fill the gap up to start, the
  // padding PackageStart checks when reading.
  Bytes out(contents.launcher.begin(), contents.launcher.begin() + static_cast<std::ptrdiff_t>(*imageEnd));
  out.resize(start, 0x20);

  const std::size_t n = sorted.size();
  Bytes h;
  // The header is 14 bytes of fixed fields, zeros up to 0x5A, the title zero-padded to 0x9E, 21
  // four-byte colour entries up to 0xF2, then five more bytes ending at 0xF7, which is
  // kPackageHeaderSize.
  PutText(h, "VX");
  PutU8(h, 2);
  PutU8(h, 4);
  PutU16(h, static_cast<std::uint32_t>(n));
  PutU16(h, static_cast<std::uint32_t>(mainIt - sorted.begin()));
  PutU16(h, 1);
  PutU16(h, contents.iconOffset);
  PutU16(h, kDirEntrySize);
  h.resize(0x5A, 0);
  PutText(h, contents.title);
  h.resize(0x9E, 0);
  for (const auto& c : kPackageColours) {
    PutU8(h, c[0]);
    PutU8(h, c[1]);
    PutU8(h, c[2]);
    PutU8(h, 0);
  }
  PutU32(h, 4);
  PutU8(h, 0);

  // Data begins right after header and directory and is counted from the start of the file; e.g.
  // with the package at 0x1400 and two entries the first data lies at 0x1400 + 0xF7 + 2 × 268 =
  // 0x170F.
  std::uint64_t dataAt = start + kPackageHeaderSize + n * kDirEntrySize;
  for (const PackageInput* e : sorted) {
    // Offsets and sizes are stored in 32 bits, so every entry has to end within 4 GiB.
    if (dataAt + e->data.size() > 0xFFFFFFFFull) {
      SetErr(err, "package larger than 4 GiB");
      return std::nullopt;
    }
    const std::string name = AsciiLower(e->name);
    const std::size_t at = h.size();
    PutText(h, name);
    // Each directory entry is the name zero-padded to 260 bytes, then its data offset and size,
    // 268 bytes in all.
    h.resize(at + kDirNameSize, 0);
    PutU32(h, static_cast<std::uint32_t>(dataAt));
    PutU32(h, static_cast<std::uint32_t>(e->data.size()));
    dataAt += e->data.size();
  }
  out.insert(out.end(), h.begin(), h.end());
  // Data follows in the same sorted order as the directory, so each entry starts where the one
  // before it ends.
  for (const PackageInput* e : sorted) out.insert(out.end(), e->data.begin(), e->data.end());
  return out;
}

// After a failure entries() is empty and Find finds nothing; the header fields of an earlier
// successful Parse are left as they were.
bool PackageReader::Fail(const std::string& why) {
  error_ = why;
  entries_.clear();
  file_.clear();
  return false;
}

bool PackageReader::Open(const std::string& path) {
  std::string data, why;
  // Reading is capped at kMaxPackageFileSize before any byte is parsed.
  if (!ReadWholeFile(path, data, kMaxPackageFileSize, &why)) return Fail("cannot read \"" + path + "\": " + why);
  return Parse(Bytes(data.begin(), data.end()));
}

bool PackageReader::Parse(Bytes file) {
  entries_.clear();
  error_.clear();
  if (file.size() > kMaxPackageFileSize) return Fail("file too large to be a package");
  std::string why;
  auto start = PackageStart(file, &why);
  if (!start) return Fail(why);

  ByteReader r(file, *start);
  // The header must begin with "VX" and the bytes 2 and 4, as BuildPackage writes them.
  if (r.text(2) != "VX" || r.u8() != 2 || r.u8() != 4)
    return Fail("no package header (\"VX\") at offset " + std::to_string(*start));
  const std::size_t n = r.u16();
  const std::size_t mainIndex = r.u16();
  // This field is read past and not kept.
  r.u16();
  const std::uint16_t icon = r.u16();
  const std::size_t entrySize = r.u16();
  if (!r.ok()) return Fail("package header truncated");
  if (entrySize != kDirEntrySize) return Fail("unexpected directory entry size " + std::to_string(entrySize));
  if (n == 0) return Fail("the package directory is empty");
  if (mainIndex >= n) return Fail("the main module index lies outside the directory");
  r.seek(*start + 0x5A);
  std::string title = r.text(68);
  // A title without a zero byte keeps all 68 bytes.
  title = title.substr(0, title.find('\0'));

  const std::size_t dirAt = *start + kPackageHeaderSize;
  // Divides instead of multiplying so that a large count cannot wrap; once this passes, the whole
  // directory lies in the file.
  if (dirAt > file.size() || n > (file.size() - dirAt) / kDirEntrySize)
    return Fail("the package directory is truncated");
  // expect tracks where the next entry must begin; the first begins right after the directory.
  std::uint64_t expect = dirAt + n * kDirEntrySize;
  std::vector<PackageEntry> entries;
  entries.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    r.seek(dirAt + i * kDirEntrySize);
    const std::string raw = r.text(kDirNameSize);
    PackageEntry e;
    e.name = raw.substr(0, raw.find('\0'));
    e.offset = r.u32();
    e.size = r.u32();
    if (!r.ok()) return Fail("the package directory is truncated");
    const bool control = std::any_of(e.name.begin(), e.name.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    // A name that fills all 260 bytes had no terminating zero.
    if (e.name.empty() || e.name.size() == kDirNameSize || control || e.name.find_first_of("/\\") != std::string::npos)
      return Fail("directory entry " + std::to_string(i + 1) + " has no valid name");
    // Names must rise strictly in byte order, which rules out duplicates and lets Find search by
    // halves.
    if (!entries.empty() && !(entries.back().name < e.name))
      return Fail("the directory is not sorted at \"" + e.name + "\"");
    if (e.offset != expect) return Fail("entry \"" + e.name + "\" does not start where the previous one ends");
    // Since offset equals expect, which never passes the file size, this subtraction cannot wrap.
    if (e.size > file.size() - e.offset) return Fail("entry \"" + e.name + "\" runs past the end of the file");
    expect += e.size;
    entries.push_back(std::move(e));
  }
  // The entries must cover the rest of the file exactly, with no trailing bytes.
  if (expect != file.size()) return Fail("the last entry does not end at the end of the file");

  // State is replaced only after every check passed, so a failed Parse never leaves a partial
  // directory.
  file_ = std::move(file);
  entries_ = std::move(entries);
  start_ = *start;
  main_ = mainIndex;
  icon_ = icon;
  title_ = title;
  return true;
}

const PackageEntry* PackageReader::Find(const std::string& name) const {
  // Entries are compared with the lower-cased key; e.g. "Main" is looked up as "main" and, having
  // no dot, then as "main.vlx".
  const std::string key = AsciiLower(name);
  auto look = [this](const std::string& k) -> const PackageEntry* {
    // lower_bound depends on the byte-order sorting that Parse checked.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), k,
                               [](const PackageEntry& e, const std::string& v) { return e.name < v; });
    return it != entries_.end() && it->name == k ? &*it : nullptr;
  };
  if (const PackageEntry* e = look(key)) return e;
  // A name with a dot gets no second try, so "main.txt" never finds "main.txt.vlx".
  if (key.find('.') == std::string::npos) return look(key + ".vlx");
  return nullptr;
}

Bytes PackageReader::Data(const PackageEntry& e) const {
  // e must come from this reader's entries(), whose ranges Parse checked against file_; the bytes
  // are copied out.
  return Bytes(file_.begin() + e.offset, file_.begin() + e.offset + e.size);
}

// nullopt when Find has no entry for the name.
std::optional<Bytes> PackageReader::Data(const std::string& name) const {
  const PackageEntry* e = Find(name);
  if (!e) return std::nullopt;
  return Data(*e);
}

}  // namespace kv
