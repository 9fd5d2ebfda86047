#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace kv {
namespace {

bool gNamedOnly = false;

// Hops through symbolic links before a path counts as a loop (as the kernel does).
constexpr int kMaxLinkHops = 40;
// Keeps a temporary file's name within the 255 bytes a folder entry holds.
constexpr std::size_t kMaxBaseInTemporary = 200;
constexpr const char* kTemporaryMark = ".kvsave-";
constexpr std::size_t kTemporarySuffix = 6;

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

bool FailErrno(std::string* error, const std::string& what) { return Fail(error, what + ": " + std::strerror(errno)); }

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPrefix(const std::string& target) {
  std::string prefix(1, '.');
  prefix.append(BaseOf(target), 0, kMaxBaseInTemporary);
  prefix += kTemporaryMark;
  return prefix;
}

// What a path holds when it is not an ordinary file, for the message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not an ordinary file";
}

// Removes the temporaries an interrupted save of `target` left. A save that
// is still running holds a lock on its temporary, so it is left alone.
void RemoveStaleTemporaries(const std::string& folder, const std::string& target) {
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  const int dfd = dirfd(d);
  while (const dirent* e = readdir(d)) {
    if (!IsSaveTemporaryOf(e->d_name, target)) continue;
    const int fd = openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlinkat(dfd, e->d_name, 0);
    close(fd);
  }
  closedir(d);
}

std::string RandomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::random_device rd;
  std::string s(kTemporarySuffix, 'x');
  for (char& c : s) c = kChars[rd() % (sizeof kChars - 1)];
  return s;
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Gives the unnamed file `fd` a temporary name in `folder`.
bool NameUnnamedFile(int fd, const std::string& folder, const std::string& prefix, std::string& tmp) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = folder + "/" + prefix + RandomSuffix();
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc the file can still be linked by its descriptor where allowed.
    if (linkat(fd, "", AT_FDCWD, tmp.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

void UseNamedTemporaryFilesOnly(bool on) { gNamedOnly = on; }

bool IsSaveTemporaryOf(const std::string& name, const std::string& target) {
  const std::string prefix = TemporaryPrefix(target);
  return name.size() == prefix.size() + kTemporarySuffix && name.compare(0, prefix.size(), prefix) == 0;
}

bool ResolveSaveTarget(const std::string& path, std::string& target, std::string* error) {
  std::string cur = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = cur;
      return true;
    }
    std::string link(4096, '\0');
    const ssize_t n = readlink(cur.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return FailErrno(error, "cannot follow the link " + cur);
    link.resize(static_cast<std::size_t>(n));
    cur = link[0] == '/' ? link : FolderOf(cur) + "/" + link;
  }
  return Fail(error, path + " is a symbolic link that loops or leads through too many links");
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  if (path.empty()) return Fail(error, "no file name was given");
  std::string target;
  if (!ResolveSaveTarget(path, target, error)) return false;
  // A link may lead to a file that has no name any more (deleted, or open
  // only in a process): saving must not invent a file from its description.
  struct stat viaLink {
  }, named{};
  if (target != path && stat(path.c_str(), &viaLink) == 0 && lstat(target.c_str(), &named) != 0)
    return Fail(error, path + " leads to a file that has no name in a folder: nothing was saved");

  // Keep the permissions an existing file had; new files get the usual ones.
  mode_t mode = 0644;
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode))
      return Fail(error, path + " is " + KindOf(st.st_mode) + ", not a file: nothing was saved");
    // A file that may not be written stays as it is. The rename would replace
    // it all the same, and root may write anything, so the mode bits decide
    // as well as the permission of this process.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target.c_str(), W_OK) != 0)
      return Fail(error, path + " is read-only: nothing was saved");
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return FailErrno(error, "cannot save " + path);
  }

  const std::string folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  RemoveStaleTemporaries(folder, target);

  // An unnamed file vanishes by itself when the save is killed while writing.
  bool unnamed = false;
  std::string tmp;
  int fd = -1;
  if (!gNamedOnly) {
    fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    unnamed = fd >= 0;
  }
  if (fd < 0) {
    tmp = folder + "/" + prefix + "XXXXXX";
    fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return FailErrno(error, "cannot create a file beside " + target);
  }
  // Tells a later save that this temporary is still in use.
  flock(fd, LOCK_EX);
  auto abandon = [&](const std::string& what) {
    const int saved = errno;
    if (!tmp.empty()) unlink(tmp.c_str());
    close(fd);
    errno = saved;
    return FailErrno(error, what);
  };
  if (fchmod(fd, mode) != 0) return abandon("cannot set the permissions of " + target);
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) return abandon("cannot write " + target);
  if (unnamed && !NameUnnamedFile(fd, folder, prefix, tmp)) {
    tmp.clear();
    return abandon("cannot create a file beside " + target);
  }
  if (rename(tmp.c_str(), target.c_str()) != 0) return abandon("cannot replace " + target);
  if (close(fd) != 0) return FailErrno(error, "cannot write " + target);

  // Make the rename itself durable.
  int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes, std::string* error) {
  // Opened without waiting, so that a pipe or device cannot block; only
  // ordinary files are read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FailErrno(error, "cannot open " + path);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    return FailErrno(error, "cannot open " + path);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return Fail(error, path + " is not an ordinary file");
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    return Fail(error, path + " is too large");
  }
  // Read straight into the text, sized by the file and grown if the file
  // grows while it is read; one byte more than the limit shows a file beyond it.
  std::string data;
  data.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes) + 1);
  std::size_t length = 0;
  for (;;) {
    if (length == data.size()) {
      if (length > maxBytes) {
        close(fd);
        return Fail(error, path + " is too large");
      }
      data.resize(std::min(maxBytes + 1, 2 * length));
    }
    const ssize_t n = read(fd, data.data() + length, data.size() - length);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      close(fd);
      errno = saved;
      return FailErrno(error, "cannot read " + path);
    }
    if (n == 0) break;
    length += static_cast<std::size_t>(n);
  }
  if (length > maxBytes) {
    close(fd);
    return Fail(error, path + " is too large");
  }
  data.resize(length);
  close(fd);
  bytes.swap(data);
  return true;
}

}  // namespace kv
