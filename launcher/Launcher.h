#pragma once
// The launcher's decisions, kept apart from the process calls so that they
// can be tested: where the runtime is, how it is started, how the user is
// told when it is missing.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kv::launcher {

inline constexpr const char* kRuntimeName = "VLXRUN30.RTS";
// The program's own folder under <prefix>/lib, which also holds its other
// private programs.
inline constexpr const char* kRuntimeFolder = "korvell-plus";
inline constexpr const char* kMissingText = "Unable to find VlxRun30.RTS.";
inline constexpr const char* kMissingCaption = "vlq30rts";

// Copies characters of `src` into `dst` until its terminating zero has been
// copied or `limit` characters have been, then stores a zero right after the
// last character copied. Returns the number copied, not counting the zero.
// `dst` must hold limit + 1 bytes.
std::size_t CopyBounded(char* dst, const char* src, std::size_t limit);

// What the launcher needs to know about its surroundings.
struct Surroundings {
  std::string selfPath;  // the launcher's own full path
  std::string pathVar;   // PATH
  std::string cwd;       // current folder, for relative PATH entries
  bool display = false;  // a graphical display is available
  // True when a regular file exists at the path and can be executed.
  std::function<bool(const std::string&)> isExecutable;
};

// The full path of `name`: a name with a folder is taken as it is (made
// absolute), a bare name is searched along PATH. "" when no such executable
// file exists. Nothing is cut, however long the path.
std::string QualifyIfExists(const std::string& name, const Surroundings& env);

// The runtime in the program's folder of the installation the launcher
// belongs to: <prefix>/bin/kvplus -> <prefix>/lib/korvell-plus/VLXRUN30.RTS
// (the build tree has the same layout).
std::string InstalledRuntimePath(const std::string& selfPath);

// The runtime to start: the installed one if present, else one along PATH,
// else "".
std::string FindRuntime(const Surroundings& env);

// The runtime's argument vector: runtime path, launcher path, then the
// launcher's arguments unchanged (empty ones included).
std::vector<std::string> RuntimeArguments(const std::string& runtime, const std::string& selfPath,
                                          const std::vector<std::string>& args);

// The command that shows a warning dialog with text and caption: zenity,
// kdialog or xmessage, whichever is found first along PATH while a display
// is available; empty when none can be used (then standard error is used).
std::vector<std::string> WarningDialogCommand(const std::string& text, const std::string& caption,
                                              const Surroundings& env);

}  // namespace kv::launcher
