#pragma once
// Where the windows get their pictures: from the package of the running
// program, or, when it runs without one (tests, development), from a folder
// of the build. A full path (a customer's own picture) is read from disk.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "package/ByteIO.h"

namespace kv {

class PackageReader;

class PictureStore {
 public:
  void UsePackage(std::shared_ptr<const PackageReader> package) { package_ = std::move(package); }
  void SetFallbackFolder(std::string folder) { fallback_ = std::move(folder); }
  bool HasPackage() const { return package_ != nullptr; }

  // The bitmap file of a picture ("kv4big.bmp", case ignored) or of a file
  // given by its full path; nullopt when there is none or it is no bitmap.
  std::optional<Bytes> Get(const std::string& nameOrPath) const;
  // The pictures the package (or else the fallback folder) holds.
  std::vector<std::string> Names() const;

 private:
  std::shared_ptr<const PackageReader> package_;
  std::string fallback_;
};

// The largest picture the program decodes: far beyond any logo or banner.
constexpr std::uint64_t kMaxPicturePixels = 4096ull * 4096ull;

// True when a bitmap file's header describes a picture that can be decoded
// at a cost bounded by its size: known header and pixel layout, sizes within
// kMaxPicturePixels, and, for uncompressed pixels, all of them present in the
// file. Checked before a picture is handed to a decoder.
bool BitmapDecodable(const Bytes& file);

// The program's one picture store.
PictureStore& Pictures();

}  // namespace kv
