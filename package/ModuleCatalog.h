#pragma once
// The program's modules: which procedures and functions each one owns, and
// the compiled form of each, made by the module writer. The main module
// `kvp32` carries the start-up sequence as its top-level statements.

#include <optional>
#include <string>
#include <vector>

#include "package/Module.h"

namespace kv {

struct ModuleOwnership {
  std::string module;
  std::vector<std::string> procedures;
  std::vector<std::string> functions;
};

// Every module of the program, the main module first.
const std::vector<ModuleOwnership>& ModuleCatalog();
// The module names, "kvp32" first.
std::vector<std::string> ModuleNames();

// The compiled module of that name ("kvp32", case ignored), or nullopt for a
// name that is no module of the program.
std::optional<Module> BuildProgramModule(const std::string& name);
std::optional<Bytes> CompileProgramModule(const std::string& name, std::string* err = nullptr);

// Helps writing a module by hand: symbols and literals are interned, each
// statement records a source line, and offsets (literals, procedure ends,
// jumps) are filled in by Finish().
class ModuleBuilder {
 public:
  std::uint16_t Sym(const std::string& name);
  // A string constant; its operand is patched to the literal's offset.
  Instruction PushString(const std::string& text);
  // Starts a new statement holding these instructions.
  void Add(std::vector<Instruction> code, const std::string& source);
  // A procedure (or function) whose body is the given statements.
  void Procedure(const std::string& name, const std::vector<std::vector<Instruction>>& body, bool function = false,
                 const std::vector<std::string>& bodySource = {});
  Module Finish();

 private:
  Module m_;
  std::vector<std::string> source_;
  std::vector<std::pair<std::size_t, std::size_t>> endPatches_;     // (statement, index of its end target statement)
  std::vector<std::pair<std::size_t, std::size_t>> stringPatches_;  // (statement, instruction)
};

}  // namespace kv
