#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  std::string tmpl = path + ".tmp-XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    SetError(error, "cannot create a file beside " + path);
    return false;
  }
  // Keep the permissions an existing file had; new files get the usual ones.
  struct stat st {};
  mode_t mode = 0644;
  if (stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  fchmod(fd, mode);

  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot write " + path);
      close(fd);
      unlink(tmpl.c_str());
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) {
    SetError(error, "cannot write " + path);
    close(fd);
    unlink(tmpl.c_str());
    return false;
  }
  if (close(fd) != 0) {
    SetError(error, "cannot write " + path);
    unlink(tmpl.c_str());
    return false;
  }
  if (rename(tmpl.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace " + path);
    unlink(tmpl.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dfd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes, std::string* error) {
  // A pipe or device would block or never end: only ordinary files are read.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    SetError(error, "cannot open " + path);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = path + " is not an ordinary file";
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    SetError(error, "cannot open " + path);
    return false;
  }
  std::string data;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (data.size() + n > maxBytes) {
      std::fclose(f);
      if (error) *error = path + " is too large";
      return false;
    }
    data.append(buf, n);
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    SetError(error, "cannot read " + path);
    return false;
  }
  bytes.swap(data);
  return true;
}

}  // namespace kv
