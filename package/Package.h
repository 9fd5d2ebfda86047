#pragma once
// The package appended to the launcher: a header, a directory of named
// entries sorted in byte order, and the entries' data up to the end of the
// file. Every offset stored in it counts from the start of the executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "package/ByteIO.h"

namespace kv {

constexpr std::size_t kPackageHeaderSize = 0xF7;
constexpr std::size_t kDirEntrySize = 268;
constexpr std::size_t kDirNameSize = 260;
// The launcher image is padded with blanks up to a multiple of this.
constexpr std::size_t kPackageAlignment = 0x200;
// Larger files are refused rather than read into memory.
constexpr std::size_t kMaxPackageFileSize = 256u * 1024u * 1024u;

// The 21 colour entries of the header, three colour bytes each.
extern const std::uint8_t kPackageColours[21][3];

struct PackageEntry {
  std::string name;  // lower case, with extension
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

struct PackageInput {
  std::string name;  // stored in lower case
  Bytes data;
};

struct PackageContents {
  Bytes launcher;                      // the launcher image (anything after its image is dropped)
  std::string title = "Korvell Plus";  // at most 67 bytes
  std::uint16_t iconOffset = 0;        // file offset of the launcher's icon image
  std::string mainModule = "kvp32.vlx";
  std::vector<PackageInput> entries;
};

// End of the executable image in an ELF or Windows launcher, i.e. where the
// padding before the package begins. For an ELF file this is the furthest
// byte reached by its headers, sections and segments. nullopt when the bytes
// are no executable this code knows.
std::optional<std::size_t> ExecutableImageEnd(const Bytes& file, std::string* err = nullptr);

// The file offset at which the package of this executable starts.
std::optional<std::size_t> PackageStart(const Bytes& file, std::string* err = nullptr);

// Lower case of the ASCII letters; other bytes unchanged.
std::string AsciiLower(const std::string& s);

// Builds launcher + padding + package. Refuses (nullopt, err) duplicate or
// unnamed entries, names too long, entries that are neither ".vlx" nor a
// ".bmp" starting with "BM", a missing main module, or a launcher that is not
// an executable.
std::optional<Bytes> BuildPackage(const PackageContents& contents, std::string* err);

class PackageReader {
 public:
  // Reads and validates the package of an executable file. On failure
  // returns false and error() says why.
  bool Open(const std::string& path);
  bool Parse(Bytes file);

  const std::string& error() const { return error_; }
  const std::vector<PackageEntry>& entries() const { return entries_; }
  std::size_t packageStart() const { return start_; }
  std::size_t mainIndex() const { return main_; }
  std::uint16_t iconOffset() const { return icon_; }
  const std::string& title() const { return title_; }

  // Finds an entry ignoring letter case; a name without extension also finds
  // the ".vlx" entry of that name.
  const PackageEntry* Find(const std::string& name) const;
  Bytes Data(const PackageEntry& e) const;
  std::optional<Bytes> Data(const std::string& name) const;

 private:
  bool Fail(const std::string& why);
  Bytes file_;
  std::vector<PackageEntry> entries_;
  std::size_t start_ = 0;
  std::size_t main_ = 0;
  std::uint16_t icon_ = 0;
  std::string title_;
  std::string error_;
};

}  // namespace kv
