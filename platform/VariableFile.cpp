#include "platform/VariableFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/AtomicFile.h"
#include "platform/JsonScan.h"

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

// The VarValue alternative a binding reads and writes.
std::size_t StoredIndex(const VarRef& r) {
  return std::holds_alternative<NumberView>(r) ? VarValue(0.0).index() : r.index();
}

const char* TypeName(const VarRef& r) {
  switch (StoredIndex(r)) {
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
  if (auto v = std::get_if<NumberView>(&r)) return NumberToJson(v->get());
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

// A streaming reader: the file is checked while it is parsed, so that deep
// nesting or an absurd number of values is refused before it costs memory.
// ScanJson feeds it; it keeps nlohmann's interface so that either parser can.
class VariableFileReader final : public json::json_sax_t {
 public:
  static constexpr bool kIgnoresNumberText = true;

  explicit VariableFileReader(std::vector<StoredVariable>& out) : out_(out) {}

  const std::string& error() const { return error_; }

  // Called once the whole text has parsed.
  bool Finish() {
    if (!sawFormat_) return Stop("not a variable file");
    if (!sawVersion_) return Stop("unsupported variable file version");
    if (!sawVariables_) return Stop("variable list missing");
    return true;
  }

  bool null() override { return Scalar(Kind::Other, 0, nullptr); }
  bool boolean(bool) override { return Scalar(Kind::Other, 0, nullptr); }
  bool number_integer(json::number_integer_t v) override {
    return Scalar(Kind::Integer, static_cast<double>(v), nullptr, v == 1);
  }
  bool number_unsigned(json::number_unsigned_t v) override {
    return Scalar(Kind::Integer, static_cast<double>(v), nullptr, v == 1);
  }
  bool number_float(json::number_float_t v, const std::string&) override { return Scalar(Kind::Number, v, nullptr); }
  bool string(std::string& v) override { return Scalar(Kind::Text, 0, &v); }
  bool binary(json::binary_t&) override { return Scalar(Kind::Other, 0, nullptr); }

  bool start_object(std::size_t) override {
    if (!Enter()) return false;
    if (depth_ == 1) return true;
    if (depth_ == 3 && InVariableList()) {
      current_ = Pending{};
      return true;
    }
    return Ignored();
  }
  bool end_object() override {
    const bool variableDone = depth_ == 3 && InVariableList();
    --depth_;
    if (variableDone) return FinishVariable();
    return true;
  }
  bool start_array(std::size_t) override {
    if (!Enter()) return false;
    if (depth_ == 1) return Stop("not a variable file");
    if (depth_ == 2 && key1IsVariables_) {
      sawVariables_ = true;
      return true;
    }
    if (depth_ == 3 && InVariableList()) return Stop("malformed variable");
    if (depth_ == 4 && InVariableList() && key3IsValue_) {
      current_.hasValue = true;
      current_.isArray = true;
      return true;
    }
    return Ignored();
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(std::string& k) override {
    if (depth_ == 1) {
      key1_ = k;
      key1IsVariables_ = k == "variables";
    } else if (depth_ == 3) {
      key3_ = k;
      key3IsValue_ = k == "value";
      // A repeated value replaces the earlier one, as a repeated name does.
      if (k == "value" && InVariableList()) {
        current_.kinds.clear();
        current_.numbers.resize(1);
        current_.texts.resize(1);
      }
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return Stop("not a variable file");
  }

 private:
  enum class Kind : std::uint8_t { Number, Integer, Text, Other };

  // A variable as read, before its type is applied (the type may come after
  // the value). Element 0 of the lists is the unused front element.
  struct Pending {
    std::string name, type;
    bool hasName = false, hasType = false, hasValue = false, isArray = false;
    std::vector<Kind> kinds;
    std::vector<double> numbers{0.0};
    std::vector<std::string> texts{std::string()};
  };

  bool Stop(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  bool Enter() {
    if (!Count()) return false;
    if (++depth_ > kMaxVariableFileDepth) return Stop("the file nests deeper than a variable file does");
    return true;
  }
  bool InVariableList() const { return key1IsVariables_ && sawVariables_; }
  // Containers under names this format does not use are skipped, still within the limits.
  bool Ignored() {
    if (depth_ == 2 && key1IsVariables_) return Stop("variable list missing");
    if ((depth_ == 3 || (depth_ == 4 && key3IsValue_)) && InVariableList()) return Stop("malformed variable");
    return true;
  }
  bool Count() {
    if (++values_ > kMaxVariableFileValues) return Stop("the file holds more values than a variable file may");
    return true;
  }

  bool Scalar(Kind kind, double number, std::string* text, bool isOne = false) {
    if (!Count()) return false;
    // Most values are the elements of a variable's list.
    if (depth_ == 4 && key3IsValue_ && InVariableList()) {
      if (current_.kinds.size() >= kMaxVariableFileArray)
        return Stop("variable " + current_.name + " holds more values than a variable file may");
      Add(kind, number, text);
      return true;
    }
    if (depth_ == 0) return Stop("not a variable file");
    if (depth_ == 1) {
      if (key1_ == "format") {
        if (kind != Kind::Text || *text != kFormat) return Stop("not a variable file");
        sawFormat_ = true;
      } else if (key1_ == "version") {
        if (kind != Kind::Integer || !isOne) return Stop("unsupported variable file version");
        sawVersion_ = true;
      } else if (key1IsVariables_) {
        return Stop("variable list missing");
      }
      return true;
    }
    if (!InVariableList()) return true;
    if (depth_ == 2) return Stop("malformed variable");
    if (depth_ == 3) {
      if (key3_ == "name" || key3_ == "type") {
        if (kind != Kind::Text) return Stop("malformed variable");
        (key3_ == "name" ? current_.name : current_.type) = std::move(*text);
        (key3_ == "name" ? current_.hasName : current_.hasType) = true;
      } else if (key3IsValue_) {
        current_.hasValue = true;
        current_.isArray = false;
        Add(kind, number, text);
      }
      return true;
    }
    return true;
  }

  void Add(Kind kind, double number, std::string* text) {
    current_.kinds.push_back(kind);
    if (kind == Kind::Text)
      current_.texts.push_back(std::move(*text));
    else
      current_.numbers.push_back(number);
  }

  // The numbers of a list, reading the texts that stand for non-finite
  // numbers. A list of numbers alone is taken over as it is.
  bool NumbersOf(Pending& p, std::vector<double>& out) const {
    if (std::all_of(p.kinds.begin(), p.kinds.end(), [](Kind k) { return k == Kind::Number || k == Kind::Integer; })) {
      out = std::move(p.numbers);
      return true;
    }
    out.clear();
    out.reserve(p.kinds.size() + 1);
    out.push_back(0.0);
    std::size_t n = 1, t = 1;
    for (Kind k : p.kinds) {
      if (k == Kind::Number || k == Kind::Integer) {
        out.push_back(p.numbers[n++]);
      } else if (k == Kind::Text) {
        const std::string& s = p.texts[t++];
        if (s == "NaN")
          out.push_back(std::numeric_limits<double>::quiet_NaN());
        else if (s == "Infinity")
          out.push_back(std::numeric_limits<double>::infinity());
        else if (s == "-Infinity")
          out.push_back(-std::numeric_limits<double>::infinity());
        else
          return false;
      } else {
        return false;
      }
    }
    return true;
  }

  bool FinishVariable() {
    Pending p = std::move(current_);
    current_ = Pending{};
    if (!p.hasName || !p.hasType || !p.hasValue) return Stop("malformed variable");
    if (out_.size() >= kMaxVariableFileVariables) return Stop("the file holds more variables than a variable file may");
    const std::string& name = p.name;
    StoredVariable sv{name, 0.0};
    std::vector<double> numbers;
    if (p.type == "number") {
      if (p.isArray || !NumbersOf(p, numbers)) return Stop("variable " + name + " is not a number");
      sv.value = numbers[1];
    } else if (p.type == "text") {
      if (p.isArray || p.kinds.front() != Kind::Text) return Stop("variable " + name + " is not a text");
      sv.value = std::move(p.texts[1]);
    } else if (p.type == "numbers") {
      if (!p.isArray) return Stop("variable " + name + " is not a list of numbers");
      if (!NumbersOf(p, numbers)) return Stop("variable " + name + " holds a value that is not a number");
      sv.value = std::move(numbers);
    } else if (p.type == "texts") {
      if (!p.isArray) return Stop("variable " + name + " is not a list of texts");
      if (p.texts.size() != p.kinds.size() + 1) return Stop("variable " + name + " holds a value that is not a text");
      sv.value = std::move(p.texts);
    } else {
      return Stop("variable " + name + " has an unknown type");
    }
    out_.push_back(std::move(sv));
    return true;
  }

  std::vector<StoredVariable>& out_;
  std::string error_;
  std::size_t depth_ = 0;
  std::size_t values_ = 0;
  std::string key1_, key3_;
  // The keys compared for every value, compared once when they are read.
  bool key1IsVariables_ = false, key3IsValue_ = false;
  bool sawFormat_ = false, sawVersion_ = false, sawVariables_ = false;
  Pending current_;
};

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
  // Bytes that are not UTF-8 (a text given on a command line in another
  // encoding) are stored as U+FFFD rather than failing the whole save.
  std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace);
  text += '\n';
  return WriteFileAtomically(path, text, error);
}

bool ParseVariableFile(const std::string& bytes, std::vector<StoredVariable>& out, std::string* error) {
  std::vector<StoredVariable> result;
  VariableFileReader reader(result);
  if (!ScanJson(bytes, reader) || !reader.Finish())
    return Fail(error, reader.error().empty() ? "not a variable file" : reader.error());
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

namespace {

// Copies the stored values into their bindings, or moves them where `take`
// says so and no later binding names the same variable.
template <bool take, class Stored>
bool AssignStored(Stored& stored, const std::vector<VarBinding>& vars, std::string* error) {
  // Check every type first so that a bad file changes nothing.
  for (const auto& b : vars) {
    const StoredVariable* s = FindStored(stored, b.name);
    if (s && s->value.index() != StoredIndex(b.ref))
      return Fail(error, "variable " + b.name + " is stored as " + TypeName(s->value) + ", not " + TypeName(b.ref));
  }
  for (auto b = vars.begin(); b != vars.end(); ++b) {
    auto found = std::find_if(stored.begin(), stored.end(),
                              [&](const StoredVariable& s) { return SameNameIgnoringCase(s.name, b->name); });
    if (found == stored.end()) continue;
    auto& value = found->value;
    if (const auto* view = std::get_if<NumberView>(&b->ref)) {
      view->set(std::get<double>(value));
      continue;
    }
    bool movable = take;
    for (auto later = b + 1; movable && later != vars.end(); ++later)
      movable = !SameNameIgnoringCase(later->name, b->name);
    std::visit(
        [&](auto target) {
          if constexpr (std::is_pointer_v<decltype(target)>) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (take) {
              if (movable) {
                *target = std::move(std::get<T>(value));
                return;
              }
            }
            *target = std::get<T>(value);
          }
        },
        b->ref);
  }
  return true;
}

}  // namespace

bool AssignVariables(const std::vector<StoredVariable>& stored, const std::vector<VarBinding>& vars,
                     std::string* error) {
  return AssignStored<false>(stored, vars, error);
}

bool AssignVariables(std::vector<StoredVariable>&& stored, const std::vector<VarBinding>& vars, std::string* error) {
  return AssignStored<true>(stored, vars, error);
}

bool LoadVariableFile(const std::string& path, const std::vector<VarBinding>& vars, std::string* error) {
  std::vector<StoredVariable> stored;
  if (!ReadVariableFile(path, stored, error)) return false;
  return AssignVariables(std::move(stored), vars, error);
}

}  // namespace kv
