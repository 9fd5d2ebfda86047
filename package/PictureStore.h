#pragma once
// Where the windows get their pictures: from the package of the running
// program, or, when it runs without one (tests, development), from a folder
// of the build. A full path (a customer's own picture) is read from disk.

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

// The program's one picture store.
PictureStore& Pictures();

}  // namespace kv
