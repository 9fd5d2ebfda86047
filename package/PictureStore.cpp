/*
 * Supplies picture bitmaps from a path on disk, from the package, or from a fallback folder, and
 * checks bitmap headers before decoding. A name holding a slash is always read from disk;
 * otherwise Get and Names use the package when UsePackage has set one and the fallback folder only
 * when it has not. Pictures() holds the single store the program shares.
 */
#include "package/PictureStore.h"

#include <algorithm>
#include <filesystem>

#include "package/Package.h"
#include "platform/AtomicFile.h"

namespace kv {

namespace {

// Cap on the bytes read from disk for one picture.
constexpr std::size_t kMaxPictureSize = 64u * 1024u * 1024u;

bool IsBitmap(const std::string& s) { return s.size() >= 2 && s[0] == 'B' && s[1] == 'M'; }

// nullopt when the file cannot be read, is larger than kMaxPictureSize, or does not start with
// "BM".
std::optional<Bytes> ReadBitmapFile(const std::string& path) {
  std::string data;
  if (!ReadWholeFile(path, data, kMaxPictureSize, nullptr) || !IsBitmap(data)) return std::nullopt;
  return Bytes(data.begin(), data.end());
}

}  // namespace

bool BitmapDecodable(const Bytes& file) {
  ByteReader r(file);
  if (r.text(2) != "BM") return false;
  // Offset 10 of the 14-byte file header holds where the pixels start; the info header's size
  // follows at 14 and selects its layout.
  r.seek(10);
  const std::uint64_t dataAt = r.u32();
  const std::uint32_t headerSize = r.u32();
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0;
  if (headerSize == 12) {  // the oldest header: sizes of 16 bits, no compression
    width = r.u16();
    height = r.u16();
    r.u16();
    bits = r.u16();
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108 ||
             headerSize == 124) {
    // These headers store signed 32-bit sizes; a negative height means rows run from the top.
    width = static_cast<std::int32_t>(r.u32());
    height = static_cast<std::int32_t>(r.u32());
    r.u16();
    bits = r.u16();
    compression = r.u32();
  } else {
    return false;
  }
  // The file must hold the 14-byte file header plus the whole info header, and the pixel offset
  // may not lie past the end.
  if (!r.ok() || file.size() < 14 + std::uint64_t{headerSize} || dataAt > file.size()) return false;
  if (height < 0) height = -height;  // stored top row first
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return false;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (pixels > kMaxPicturePixels) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  switch (compression) {
    case 0:    // plain pixels
    case 3:    // plain pixels with colour masks
    case 6: {  // the same with an alpha mask
      // Rows are padded to whole 32-bit words; e.g. width 3 at 24 bits gives (72 + 31) / 32 × 4 =
      // 12 bytes per row, so a height of 2 needs 24 bytes from dataAt.
      const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
      return dataAt + stride * static_cast<std::uint64_t>(height) <= file.size();
    }
    // Run-length data is accepted on its bit depth alone: 8 bits for kind 1, 4 bits for kind 2.
    case 1: return bits == 8;  // run-length coded
    case 2: return bits == 4;
    default: return false;  // embedded JPEG or PNG and the like
  }
}

std::optional<Bytes> PictureStore::Get(const std::string& nameOrPath) const {
  if (nameOrPath.empty()) return std::nullopt;
  // Anything with a slash is read as a path from disk, even when a package is in use.
  if (nameOrPath.find('/') != std::string::npos) return ReadBitmapFile(nameOrPath);
  if (package_) {
    // Find also turns a name without extension into its ".vlx" entry, which then fails the "BM"
    // check below.
    const PackageEntry* e = package_->Find(nameOrPath);
    if (!e) return std::nullopt;
    Bytes b = package_->Data(*e);
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    return b;
  }
  if (fallback_.empty()) return std::nullopt;
  // The build writes its pictures under their own names; match ignoring case.
  std::error_code ec;
  // The error code makes an unreadable folder yield no entries instead of throwing; the first file
  // whose lower-cased name matches is read.
  for (const auto& f : std::filesystem::directory_iterator(fallback_, ec))
    if (AsciiLower(f.path().filename().string()) == AsciiLower(nameOrPath)) return ReadBitmapFile(f.path().string());
  return std::nullopt;
}

std::vector<std::string> PictureStore::Names() const {
  std::vector<std::string> names;
  // Needs more than the four extension characters, so a file named just ".bmp" is left out.
  auto isBmp = [](const std::string& n) { return n.size() > 4 && AsciiLower(n.substr(n.size() - 4)) == ".bmp"; };
  if (package_) {
    for (const auto& e : package_->entries())
      if (isBmp(e.name)) names.push_back(e.name);
    // Package names come back in directory order, which Parse made sure is sorted, and are not
    // sorted again.
    return names;
  }
  std::error_code ec;
  if (!fallback_.empty())
    for (const auto& f : std::filesystem::directory_iterator(fallback_, ec))
      if (isBmp(f.path().filename().string())) names.push_back(AsciiLower(f.path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

PictureStore& Pictures() {
  // Constructed on first call; every caller then shares this one store.
  static PictureStore store;
  return store;
}

}  // namespace kv
