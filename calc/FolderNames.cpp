#include "calc/FolderNames.h"

namespace kv {
namespace {

constexpr const char* kSeparators = "\\/";

// The path up to and including its n-th separator, or the whole path.
std::string UpToSeparator(const std::string& path, int n) {
  std::size_t pos = std::string::npos;
  std::size_t from = 0;
  for (int i = 0; i < n; ++i) {
    pos = path.find_first_of(kSeparators, from);
    if (pos == std::string::npos) return path;
    from = pos + 1;
  }
  return path.substr(0, pos + 1);
}

}  // namespace

std::string JustTheFileName(const std::string& path) {
  const std::size_t pos = path.find_last_of(kSeparators);
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string GetWinDir(const std::string& path) { return UpToSeparator(path, 2); }

std::string GetRoot(const std::string& path) { return UpToSeparator(path, 1); }

}  // namespace kv
