#include "core/Procedures.h"

#include <cctype>

namespace kv {

std::string ProcedureRegistry::Key(const std::string& name) {
  std::string k = name;
  for (auto& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

void ProcedureRegistry::Register(const std::string& name, Procedure proc) {
  procs_[Key(name)] = {name, std::move(proc)};
}

bool ProcedureRegistry::Has(const std::string& name) const { return procs_.count(Key(name)) != 0; }

bool ProcedureRegistry::Call(const std::string& name) const {
  auto it = procs_.find(Key(name));
  if (it == procs_.end()) return false;
  if (it->second.second) it->second.second();
  return true;
}

std::vector<std::string> ProcedureRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : procs_) out.push_back(v.first);
  return out;
}

}  // namespace kv
