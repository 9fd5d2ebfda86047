// kvplus: finds the runtime and starts it with this file's own path, so
// that the runtime can open the package appended to this file.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/Launcher.h"
#include "launcher/LauncherIcon.h"

namespace {

using namespace kv::launcher;

// Kept in the file so that the package header can point at it.
[[gnu::used]] constexpr std::array<std::uint8_t, kIconImageSize> kIconImage = MakeIconImage();

std::string SelfPath() {
  std::vector<char> buf(256);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return "";
    if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

std::string CurrentFolder() {
  std::vector<char> buf(256);
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return "";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<char*> ArgPointers(std::vector<std::string>& args) {
  std::vector<char*> p;
  for (auto& a : args) p.push_back(a.data());
  p.push_back(nullptr);
  return p;
}

// Runs a dialog program and waits for it; false when it could not run.
bool RunDialog(std::vector<std::string> cmd) {
  if (cmd.empty()) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    auto argv = ArgPointers(cmd);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  // zenity and kdialog answer 1 when the dialog is closed without OK; only a
  // failure to start or a crash counts as not shown.
  return WIFEXITED(status) && WEXITSTATUS(status) != 127 && WEXITSTATUS(status) != 126;
}

void Warn(const std::string& text, const Surroundings& env) {
  char caption[50];
  CopyBounded(caption, kMissingCaption, sizeof caption - 1);
  if (RunDialog(WarningDialogCommand(text, caption, env))) return;
  std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Surroundings env;
  env.selfPath = SelfPath();
  if (const char* p = std::getenv("PATH")) env.pathVar = p;
  env.cwd = CurrentFolder();
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  env.display = (x11 && *x11) || (wayland && *wayland);
  env.isExecutable = IsExecutableFile;
  // Without /proc the name it was started by still leads to this file.
  if (env.selfPath.empty() && argc > 0) env.selfPath = QualifyIfExists(argv[0], env);
  if (env.selfPath.empty()) {
    Warn("Unable to find the program file itself.", env);
    return 1;
  }

  const std::string runtime = FindRuntime(env);
  if (runtime.empty()) {
    Warn(kMissingText, env);
    return 1;
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> runArgs = RuntimeArguments(runtime, env.selfPath, args);
  auto runArgv = ArgPointers(runArgs);
  execv(runtime.c_str(), runArgv.data());
  Warn("Unable to start " + runtime + ": " + std::strerror(errno), env);
  return 1;
}
