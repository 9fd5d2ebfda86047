#pragma once
// Runs the program's compiled modules: running a module makes the procedures
// and functions it declares callable and executes its top-level statements.
// A declared procedure with an empty body is provided by native code of the
// same name in the procedure registry; one with a body is interpreted.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Procedures.h"
#include "package/Module.h"

namespace kv {

class PackageReader;

class ModuleRunner {
 public:
  // Returns the module's bytes for a name (extension optional, case
  // ignored), or nullopt when there is no such module.
  using Loader = std::function<std::optional<Bytes>(const std::string& name)>;

  explicit ModuleRunner(const ProcedureRegistry& natives) : natives_(natives) {}

  void SetLoader(Loader loader, std::string sourceName) {
    loader_ = std::move(loader);
    source_ = std::move(sourceName);
  }

  // Loads, validates and runs a module. False on the first failure; error()
  // then says which module and why. After a failure nothing further runs.
  bool RunModule(const std::string& name);
  // Calls a procedure declared by a module that has run.
  bool CallProcedure(const std::string& name);

  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  bool programEnded() const { return ended_; }
  // Procedures that modules declare and call but no native code provides.
  const std::vector<std::string>& unprovided() const { return unprovided_; }
  // Modules run so far, in order (lower case).
  const std::vector<std::string>& modulesRun() const { return run_; }
  bool IsDeclared(const std::string& name) const;
  // External library functions declared by the modules: "library!function".
  const std::vector<std::string>& externals() const { return externals_; }

 private:
  using Value = std::variant<double, std::string>;
  struct Declared {
    std::size_t module = 0;
    std::size_t statement = 0;  // the start statement
    bool hasBody = false;
    bool function = false;
    std::string name;
  };
  struct Loaded {
    std::string name;
    Module code;
    std::map<std::uint32_t, std::size_t> statementAt;  // module offset -> statement index
  };

  bool Fail(const std::string& why);
  bool Load(const std::string& name);
  bool Execute(std::size_t module, std::size_t fromStatement, bool body, int depth);
  bool Call(std::size_t module, std::uint16_t sym, int depth);
  std::optional<std::size_t> StatementAt(const Loaded& m, std::int64_t offset) const;

  const ProcedureRegistry& natives_;
  Loader loader_;
  std::string source_;
  std::vector<Loaded> loaded_;
  std::map<std::string, Declared> declared_;  // by lower-case name
  std::map<std::string, Value> globals_;      // by lower-case name
  std::vector<Value> stack_;
  std::vector<std::string> unprovided_;
  std::vector<std::string> run_;
  std::vector<std::string> externals_;
  std::string error_;
  bool ended_ = false;
  long budget_ = 0;
  int runDepth_ = 0;  // modules being run inside one another
};

// A loader over an opened package.
ModuleRunner::Loader PackageModuleLoader(const PackageReader& package);
// A loader that compiles the program's modules in memory (no package).
ModuleRunner::Loader BuiltInModuleLoader();

}  // namespace kv
