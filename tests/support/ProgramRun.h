#pragma once
// Running a program of the build (or a reader) from a test and catching
// what it prints.

#include <string>
#include <vector>

namespace kv::test {

struct ProgramRun {
  int status = -1;  // exit status; -1 when it could not start or was killed
  std::string out, err;
};

// Runs args[0] with the argument vector `args`, stdin from /dev/null and its
// output caught in files. A positive `timeoutSeconds` kills it after that long.
ProgramRun RunProgram(const std::vector<std::string>& args, int timeoutSeconds = 0);

#ifdef KVPLUS_CLI
// Runs the kvplus-cli of this build (its path comes from the test target).
inline ProgramRun RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), KVPLUS_CLI);
  return RunProgram(args);
}
#endif

}  // namespace kv::test
