#include "platform/FileProbe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace kv {
namespace {

FileProbe Unusable(std::string* why, const std::string& what) {
  if (why) *why = what;
  return FileProbe::Unusable;
}

bool InGroup(gid_t gid) {
  if (gid == getegid()) return true;
  const int n = getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(n));
  const int got = getgroups(n, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  return false;
}

// The read bit of the class the process falls in, as the kernel would judge
// it for anyone but root.
bool ModeGrantsReading(const struct stat& st) {
  if (st.st_uid == geteuid()) return (st.st_mode & S_IRUSR) != 0;
  if (InGroup(st.st_gid)) return (st.st_mode & S_IRGRP) != 0;
  return (st.st_mode & S_IROTH) != 0;
}

}  // namespace

FileProbe ProbeFileForReading(const std::string& path, std::string* why) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileProbe::Missing;
    return Unusable(why, std::string("it cannot be reached: ") + std::strerror(errno));
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (S_ISLNK(link.st_mode) && errno == ENOENT) return Unusable(why, "it is a symbolic link to nothing");
    return Unusable(why, std::string("it cannot be reached: ") + std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) return Unusable(why, "it is a folder");
  if (S_ISFIFO(st.st_mode)) return Unusable(why, "it is a named pipe");
  if (!S_ISREG(st.st_mode)) return Unusable(why, "it is not an ordinary file");
  if (!ModeGrantsReading(st)) return Unusable(why, "its permissions do not allow reading it");
  return FileProbe::Readable;
}

}  // namespace kv
