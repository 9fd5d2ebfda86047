#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>

#include "tests/support/TempDir.h"

extern char** environ;

namespace kv::test {

ProgramRun RunProgram(const std::vector<std::string>& args, int timeoutSeconds) {
  static TempDir dir;
  // Tests may run programs from several threads: each run has files of its own.
  static std::atomic<int> serial{0};
  const std::string tag = std::to_string(serial++);
  const std::string outPath = dir.File("out" + tag), errPath = dir.File("err" + tag);
  std::vector<std::string> all;
  if (timeoutSeconds > 0) all = {"/usr/bin/timeout", std::to_string(timeoutSeconds)};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProgramRun r;
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = ReadFileText(outPath);
  r.err = ReadFileText(errPath);
  return r;
}

}  // namespace kv::test
