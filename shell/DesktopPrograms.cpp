#include "shell/DesktopPrograms.h"

namespace kv {

const std::vector<ProgramCandidate>& AccessoryCandidates(Accessory which) {
  static const std::vector<ProgramCandidate> kCalculators{
      {"gnome-calculator", {}}, {"kcalc", {}},       {"galculator", {}}, {"mate-calc", {}},
      {"qalculate-gtk", {}},    {"speedcrunch", {}}, {"xcalc", {}}};
  static const std::vector<ProgramCandidate> kEditors{
      {"gnome-text-editor", {}}, {"gedit", {}}, {"kate", {}}, {"kwrite", {}},
      {"mousepad", {}},          {"pluma", {}}, {"xed", {}},  {"featherpad", {}},
      {"leafpad", {}},           {"xedit", {}}};
  static const std::vector<ProgramCandidate> kWordProcessors{{"lowriter", {}},
                                                             {"libreoffice", {"--writer"}},
                                                             {"soffice", {"--writer"}},
                                                             {"abiword", {}},
                                                             {"calligrawords", {}}};
  switch (which) {
    case Accessory::Calculator: return kCalculators;
    case Accessory::Notepad: return kEditors;
    case Accessory::Wordpad: return kWordProcessors;
  }
  return kCalculators;
}

bool StartInstalledAccessory(Platform& P, Accessory which, const std::vector<std::string>& extraArgs) {
  for (const auto& c : AccessoryCandidates(which)) {
    const std::string path = P.FindProgram(c.program);
    if (path.empty()) continue;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (P.StartProgram(path, args)) return true;
  }
  return false;
}

Outcome<> StartAccessory(Platform& P, Accessory which, const std::vector<std::string>& extraArgs) {
  Outcome<> out;
  if (StartInstalledAccessory(P, which, extraArgs)) return out;
  const char* name = which == Accessory::Calculator ? "Calculator"
                     : which == Accessory::Notepad  ? "Notepad"
                                                    : "Wordpad";
  out.Refuse(OutcomeKind::FileError,
             {std::string("Korvell was unable to find ") + name + " in the usual location on your computer.",
              std::string("Cannot find ") + name, kIconQuestion, kButtonsOk});
  return out;
}

}  // namespace kv
