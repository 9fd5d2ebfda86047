#include "package/PictureStore.h"

#include <algorithm>
#include <filesystem>

#include "package/Package.h"
#include "platform/AtomicFile.h"

namespace kv {

namespace {

constexpr std::size_t kMaxPictureSize = 64u * 1024u * 1024u;

bool IsBitmap(const std::string& s) { return s.size() >= 2 && s[0] == 'B' && s[1] == 'M'; }

std::optional<Bytes> ReadBitmapFile(const std::string& path) {
  std::string data;
  if (!ReadWholeFile(path, data, kMaxPictureSize, nullptr) || !IsBitmap(data)) return std::nullopt;
  return Bytes(data.begin(), data.end());
}

}  // namespace

std::optional<Bytes> PictureStore::Get(const std::string& nameOrPath) const {
  if (nameOrPath.empty()) return std::nullopt;
  if (nameOrPath.find('/') != std::string::npos) return ReadBitmapFile(nameOrPath);
  if (package_) {
    const PackageEntry* e = package_->Find(nameOrPath);
    if (!e) return std::nullopt;
    Bytes b = package_->Data(*e);
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    return b;
  }
  if (fallback_.empty()) return std::nullopt;
  // The build writes its pictures under their own names; match ignoring case.
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(fallback_, ec))
    if (AsciiLower(f.path().filename().string()) == AsciiLower(nameOrPath)) return ReadBitmapFile(f.path().string());
  return std::nullopt;
}

std::vector<std::string> PictureStore::Names() const {
  std::vector<std::string> names;
  auto isBmp = [](const std::string& n) { return n.size() > 4 && AsciiLower(n.substr(n.size() - 4)) == ".bmp"; };
  if (package_) {
    for (const auto& e : package_->entries())
      if (isBmp(e.name)) names.push_back(e.name);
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
  static PictureStore store;
  return store;
}

}  // namespace kv
