#pragma once
// Procedures callable by name (letter case ignored), as the modules of the
// program call each other's procedures.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kv {

class ProcedureRegistry {
 public:
  using Procedure = std::function<void()>;

  void Register(const std::string& name, Procedure proc);
  bool Has(const std::string& name) const;
  // Runs the named procedure; false when no procedure has that name.
  bool Call(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  static std::string Key(const std::string& name);
  std::map<std::string, std::pair<std::string, Procedure>> procs_;
};

}  // namespace kv
