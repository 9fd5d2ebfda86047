#pragma once
// Shared pieces of the fuzz targets: inputs as files without touching the
// disk, and the regional settings a run uses.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ScriptedPlatform.h"
#include "shell/Startup.h"
#include "core/State.h"

namespace kv::fuzz {

// A file in memory with a path that the program's readers can open.
class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size) : fd_(memfd_create("kvfuzz", MFD_CLOEXEC)) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < size) {
      const ssize_t n = write(fd_, data + done, size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// A folder of this process for files the targets write; in memory where the
// system offers it, so that the flushes of each save cost little.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string t = access("/dev/shm", W_OK) == 0 ? "/dev/shm/kvfuzz-XXXXXX" : "/tmp/kvfuzz-XXXXXX";
    if (!mkdtemp(t.data())) std::abort();
    return t + "/";
  }();
  return folder;
}

// The regional settings the tests use, chosen by one byte of the input.
inline const char* LocaleFor(std::uint8_t b) {
  static const char* const kLocales[] = {"en_US", "en_CA", "de_DE", "fr_FR", "sv_SE", "ja_JP"};
  return kLocales[b % 6];
}

// A freshly started state under those settings.
inline void StartUp(KvState& S, ScriptedPlatform& P, const char* locale) {
  P.UseLocale(locale);
  InitializeVariables(S);
  InternationalVariables(S, P);
}

}  // namespace kv::fuzz
