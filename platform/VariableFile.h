#pragma once
// Variable files: an ordered list of named variables (number, text, array of
// numbers, array of texts) saved to a file and loaded back by name.
//
// Arrays follow the program's convention of starting at index 1: element 0 is
// never written, and a loaded array gets a default element 0 in front.
//
// Format: JSON {"format": "korvell-plus-variables", "version": 1,
// "variables": [{"name", "type", "value"}, ...]}. Numbers are written so that
// they read back bit for bit; non-finite numbers as the texts "NaN",
// "Infinity" and "-Infinity".

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace kv {

// A value the program holds in another type than a number (a code as its
// enumeration, a flag as a bool) that a file keeps as the number it stands for.
struct NumberView {
  std::function<double()> get;
  std::function<void(double)> set;
};

using VarRef = std::variant<double*, std::string*, std::vector<double>*, std::vector<std::string>*, NumberView>;

struct VarBinding {
  std::string name;
  VarRef ref;
};

// A loaded variable, not yet bound to anything.
using VarValue = std::variant<double, std::string, std::vector<double>, std::vector<std::string>>;
struct StoredVariable {
  std::string name;
  VarValue value;
};

constexpr std::size_t kMaxVariableFileBytes = 64u << 20;
// What a variable file may hold: the nesting its format uses (the file, the
// list of variables, a variable, a list value) and room far beyond the
// largest schedule. A file beyond these is refused while it is read.
constexpr std::size_t kMaxVariableFileDepth = 4;
constexpr std::size_t kMaxVariableFileVariables = 1000;
constexpr std::size_t kMaxVariableFileArray = 100000;
constexpr std::size_t kMaxVariableFileValues = 1000000;

// Writes the variables in the order given, atomically. False with a reason on failure.
bool SaveVariableFile(const std::string& path, const std::vector<VarBinding>& vars, std::string* error);

// Reads and checks a whole variable file without assigning anything.
bool ReadVariableFile(const std::string& path, std::vector<StoredVariable>& out, std::string* error);
bool ParseVariableFile(const std::string& bytes, std::vector<StoredVariable>& out, std::string* error);

// Assigns every stored variable that has a binding of the same name (letter
// case ignored). A stored value of another type than its binding fails the
// whole load and changes nothing. Stored names without a binding are ignored;
// bindings the file lacks keep their values.
bool AssignVariables(const std::vector<StoredVariable>& stored, const std::vector<VarBinding>& vars,
                     std::string* error);
// The same, taking the values over rather than copying them: the stored list
// keeps its names but not the values assigned from it.
bool AssignVariables(std::vector<StoredVariable>&& stored, const std::vector<VarBinding>& vars, std::string* error);

// ReadVariableFile followed by AssignVariables.
bool LoadVariableFile(const std::string& path, const std::vector<VarBinding>& vars, std::string* error);

// Finds a stored variable by name, letter case ignored; nullptr when absent.
const StoredVariable* FindStored(const std::vector<StoredVariable>& stored, const std::string& name);

bool SameNameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace kv
