#include "launcher/Launcher.h"

namespace kv::launcher {

std::size_t CopyBounded(char* dst, const char* src, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && src[n] != '\0') {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = '\0';
  return n;
}

namespace {

std::string Absolute(const std::string& path, const std::string& cwd) {
  if (path.empty() || path[0] == '/' || cwd.empty()) return path;
  return cwd.back() == '/' ? cwd + path : cwd + "/" + path;
}

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string QualifyIfExists(const std::string& name, const Surroundings& env) {
  if (name.empty() || !env.isExecutable) return "";
  if (name.find('/') != std::string::npos) {
    const std::string full = Absolute(name, env.cwd);
    return env.isExecutable(full) ? full : "";
  }
  // Only the folders PATH names: an empty entry (the current folder) is
  // skipped so that a file lying in the current folder is never started.
  std::size_t from = 0;
  while (from <= env.pathVar.size()) {
    std::size_t to = env.pathVar.find(':', from);
    if (to == std::string::npos) to = env.pathVar.size();
    const std::string dir = env.pathVar.substr(from, to - from);
    if (!dir.empty()) {
      const std::string candidate = Absolute(dir.back() == '/' ? dir + name : dir + "/" + name, env.cwd);
      if (env.isExecutable(candidate)) return candidate;
    }
    from = to + 1;
  }
  return "";
}

std::string InstalledRuntimePath(const std::string& selfPath) {
  const std::string prefix = ParentFolder(ParentFolder(selfPath));
  return (prefix == "/" ? std::string() : prefix) + "/lib/" + kRuntimeFolder + "/" + kRuntimeName;
}

std::string FindRuntime(const Surroundings& env) {
  if (!env.selfPath.empty()) {
    const std::string installed = QualifyIfExists(InstalledRuntimePath(env.selfPath), env);
    if (!installed.empty()) return installed;
  }
  return QualifyIfExists(kRuntimeName, env);
}

std::vector<std::string> RuntimeArguments(const std::string& runtime, const std::string& selfPath,
                                          const std::vector<std::string>& args) {
  std::vector<std::string> argv{runtime, selfPath};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::vector<std::string> WarningDialogCommand(const std::string& text, const std::string& caption,
                                              const Surroundings& env) {
  if (!env.display) return {};
  if (std::string p = QualifyIfExists("zenity", env); !p.empty())
    return {p, "--warning", "--title=" + caption, "--text=" + text, "--no-markup"};
  if (std::string p = QualifyIfExists("kdialog", env); !p.empty()) return {p, "--title", caption, "--sorry", text};
  if (std::string p = QualifyIfExists("xmessage", env); !p.empty())
    return {p, "-center", "-title", caption, "-buttons", "OK:0", text};
  return {};
}

}  // namespace kv::launcher
