#include "platform/VariableFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"

namespace kv {
namespace {

using nlohmann::json;

constexpr const char* kFormat = "korvell-plus-variables";
constexpr int kVersion = 1;

json NumberToJson(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

bool NumberFromJson(const json& j, double& v) {
  if (j.is_number()) {
    v = j.get<double>();
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") v = std::numeric_limits<double>::quiet_NaN();
    else if (s == "Infinity") v = std::numeric_limits<double>::infinity();
    else if (s == "-Infinity") v = -std::numeric_limits<double>::infinity();
    else return false;
    return true;
  }
  return false;
}

const char* TypeName(const VarRef& r) {
  switch (r.index()) {
    case 0: return "number";
    case 1: return "text";
    case 2: return "numbers";
    default: return "texts";
  }
}

const char* TypeName(const VarValue& v) {
  switch (v.index()) {
    case 0: return "number";
    case 1: return "text";
    case 2: return "numbers";
    default: return "texts";
  }
}

json ValueToJson(const VarRef& r) {
  if (auto p = std::get_if<double*>(&r)) return NumberToJson(**p);
  if (auto p = std::get_if<std::string*>(&r)) return **p;
  if (auto p = std::get_if<std::vector<double>*>(&r)) {
    json a = json::array();
    for (std::size_t i = 1; i < (*p)->size(); ++i) a.push_back(NumberToJson((**p)[i]));
    return a;
  }
  auto p = std::get<std::vector<std::string>*>(r);
  json a = json::array();
  for (std::size_t i = 1; i < p->size(); ++i) a.push_back((*p)[i]);
  return a;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool SaveVariableFile(const std::string& path, const std::vector<VarBinding>& vars, std::string* error) {
  json list = json::array();
  for (const auto& v : vars) {
    list.push_back({{"name", v.name}, {"type", TypeName(v.ref)}, {"value", ValueToJson(v.ref)}});
  }
  json doc = {{"format", kFormat}, {"version", kVersion}, {"variables", std::move(list)}};
  std::string text;
  try {
    text = doc.dump(1, '\t', false, json::error_handler_t::strict);
  } catch (const json::exception&) {
    return Fail(error, "a text to be saved is not valid UTF-8");
  }
  text += '\n';
  return WriteFileAtomically(path, text, error);
}

bool ParseVariableFile(const std::string& bytes, std::vector<StoredVariable>& out, std::string* error) {
  json doc = json::parse(bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return Fail(error, "not a variable file");
  auto fmt = doc.find("format");
  if (fmt == doc.end() || !fmt->is_string() || fmt->get<std::string>() != kFormat)
    return Fail(error, "not a variable file");
  auto ver = doc.find("version");
  if (ver == doc.end() || !ver->is_number_integer() || ver->get<long long>() != kVersion)
    return Fail(error, "unsupported variable file version");
  auto vars = doc.find("variables");
  if (vars == doc.end() || !vars->is_array()) return Fail(error, "variable list missing");

  std::vector<StoredVariable> result;
  result.reserve(vars->size());
  for (const auto& item : *vars) {
    if (!item.is_object()) return Fail(error, "malformed variable");
    auto n = item.find("name");
    auto t = item.find("type");
    auto v = item.find("value");
    if (n == item.end() || t == item.end() || v == item.end() || !n->is_string() || !t->is_string())
      return Fail(error, "malformed variable");
    const std::string name = n->get<std::string>();
    const std::string type = t->get<std::string>();
    StoredVariable sv{name, 0.0};
    if (type == "number") {
      double d;
      if (!NumberFromJson(*v, d)) return Fail(error, "variable " + name + " is not a number");
      sv.value = d;
    } else if (type == "text") {
      if (!v->is_string()) return Fail(error, "variable " + name + " is not a text");
      sv.value = v->get<std::string>();
    } else if (type == "numbers") {
      if (!v->is_array()) return Fail(error, "variable " + name + " is not a list of numbers");
      std::vector<double> a{0.0};
      a.reserve(v->size() + 1);
      for (const auto& e : *v) {
        double d;
        if (!NumberFromJson(e, d)) return Fail(error, "variable " + name + " holds a value that is not a number");
        a.push_back(d);
      }
      sv.value = std::move(a);
    } else if (type == "texts") {
      if (!v->is_array()) return Fail(error, "variable " + name + " is not a list of texts");
      std::vector<std::string> a{std::string()};
      a.reserve(v->size() + 1);
      for (const auto& e : *v) {
        if (!e.is_string()) return Fail(error, "variable " + name + " holds a value that is not a text");
        a.push_back(e.get<std::string>());
      }
      sv.value = std::move(a);
    } else {
      return Fail(error, "variable " + name + " has an unknown type");
    }
    result.push_back(std::move(sv));
  }
  out.swap(result);
  return true;
}

bool ReadVariableFile(const std::string& path, std::vector<StoredVariable>& out, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxVariableFileBytes, error)) return false;
  return ParseVariableFile(bytes, out, error);
}

const StoredVariable* FindStored(const std::vector<StoredVariable>& stored, const std::string& name) {
  for (const auto& s : stored)
    if (SameNameIgnoringCase(s.name, name)) return &s;
  return nullptr;
}

bool AssignVariables(const std::vector<StoredVariable>& stored, const std::vector<VarBinding>& vars,
                     std::string* error) {
  // Check every type first so that a bad file changes nothing.
  for (const auto& b : vars) {
    const StoredVariable* s = FindStored(stored, b.name);
    if (s && s->value.index() != b.ref.index())
      return Fail(error, "variable " + b.name + " is stored as " + TypeName(s->value) + ", not " +
                             TypeName(b.ref));
  }
  for (const auto& b : vars) {
    const StoredVariable* s = FindStored(stored, b.name);
    if (!s) continue;
    std::visit(
        [&](auto* target) {
          using T = std::remove_pointer_t<decltype(target)>;
          *target = std::get<T>(s->value);
        },
        b.ref);
  }
  return true;
}

bool LoadVariableFile(const std::string& path, const std::vector<VarBinding>& vars, std::string* error) {
  std::vector<StoredVariable> stored;
  if (!ReadVariableFile(path, stored, error)) return false;
  return AssignVariables(stored, vars, error);
}

}  // namespace kv
