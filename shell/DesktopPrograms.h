#pragma once
// The desktop programs the File menus start in place of the Windows
// accessories (Calculator, Notepad, Wordpad): the first one installed.

#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/Platform.h"

namespace kv {

enum class Accessory { Calculator, Notepad, Wordpad };

struct ProgramCandidate {
  const char* program;
  std::vector<std::string> args;
};

// Candidates in order of preference.
const std::vector<ProgramCandidate>& AccessoryCandidates(Accessory which);

// Starts the first installed candidate with its argument vector plus
// `extraArgs`; false, and nothing said, when none is installed or starts.
bool StartInstalledAccessory(Platform& P, Accessory which, const std::vector<std::string>& extraArgs = {});

// StartInstalledAccessory; when it fails, a FileError with the message
// "Korvell was unable to find Wordpad in the usual location ...".
Outcome<> StartAccessory(Platform& P, Accessory which, const std::vector<std::string>& extraArgs = {});

}  // namespace kv
