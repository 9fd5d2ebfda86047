#include "package/ModuleRunner.h"

#include <algorithm>
#include <cmath>

#include "package/ModuleCatalog.h"
#include "package/Package.h"

namespace kv {

namespace {

constexpr int kMaxDepth = 64;
constexpr long kMaxInstructions = 10'000'000;  // guards against a module that loops forever

std::string BaseName(const std::string& name) {
  std::string n = AsciiLower(name);
  if (n.size() > 4 && n.compare(n.size() - 4, 4, ".vlx") == 0) n.resize(n.size() - 4);
  return n;
}

}  // namespace

bool ModuleRunner::Fail(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

bool ModuleRunner::IsDeclared(const std::string& name) const { return declared_.count(AsciiLower(name)) != 0; }

std::optional<std::size_t> ModuleRunner::StatementAt(const Loaded& m, std::int64_t offset) const {
  auto it = m.statementAt.find(static_cast<std::uint32_t>(offset));
  if (it != m.statementAt.end()) return it->second;
  return std::nullopt;
}

bool ModuleRunner::RunModule(const std::string& name) {
  if (failed()) return false;
  // Modules that run one another in a circle would exhaust the stack.
  if (runDepth_ >= kMaxDepth) return Fail("Modules run one another too deeply at \"" + BaseName(name) + ".vlx\".");
  // A module may be run from native code while another one is running: its
  // evaluation stack and instruction count are its own.
  std::vector<Value> outer;
  outer.swap(stack_);
  const long spent = budget_;
  budget_ = 0;
  ++runDepth_;
  const bool ok = Load(name);
  --runDepth_;
  stack_.swap(outer);
  budget_ += spent;
  return ok;
}

bool ModuleRunner::Load(const std::string& name) {
  const std::string base = BaseName(name);
  if (!loader_) return Fail("No modules are available to run \"" + base + "\".");
  auto bytes = loader_(name);
  if (!bytes) return Fail("The module \"" + base + ".vlx\" is missing from " + source_ + ".");
  std::string why;
  auto code = ReadModule(*bytes, &why);
  if (!code) return Fail("The module \"" + base + ".vlx\" in " + source_ + " is damaged: " + why + ".");

  Loaded m;
  m.name = base;
  m.code = std::move(*code);
  for (std::size_t i = 0; i < m.code.statements.size(); ++i) m.statementAt[m.code.statements[i].offset] = i;
  const std::size_t index = loaded_.size();
  const auto& sts = m.code.statements;
  for (std::size_t i = 0; i < sts.size(); ++i) {
    if (sts[i].code.empty()) continue;
    const Instruction& in = sts[i].code.front();
    if (in.op != kOpProcStart && in.op != kOpFuncStart) continue;
    Declared d;
    d.module = index;
    d.statement = i;
    d.function = in.op == kOpFuncStart;
    d.name = m.code.SymbolName(static_cast<std::uint16_t>(in.args[0]));
    const bool emptyBody = i + 1 < sts.size() && !sts[i + 1].code.empty() &&
                           (sts[i + 1].code.front().op == kOpEndProc || sts[i + 1].code.front().op == kOpEndFunc);
    d.hasBody = !emptyBody;
    declared_[AsciiLower(d.name)] = d;
  }
  loaded_.push_back(std::move(m));
  run_.push_back(base);
  return Execute(index, 0, false, 0);
}

bool ModuleRunner::CallProcedure(const std::string& name) {
  if (failed()) return false;
  auto it = declared_.find(AsciiLower(name));
  if (it == declared_.end()) return Fail("The procedure \"" + name + "\" is not declared by any module run so far.");
  const Declared d = it->second;
  if (d.hasBody) return Execute(d.module, d.statement + 1, true, 1);
  if (!natives_.Call(d.name) && std::find(unprovided_.begin(), unprovided_.end(), d.name) == unprovided_.end())
    unprovided_.push_back(d.name);
  return !failed();
}

bool ModuleRunner::Call(std::size_t module, std::uint16_t sym, int depth) {
  const std::string& name = loaded_[module].code.SymbolName(sym);
  auto it = declared_.find(AsciiLower(name));
  if (it == declared_.end())
    return Fail("The procedure \"" + name + "\" called by module \"" + loaded_[module].name +
                ".vlx\" is not declared by any module run so far.");
  const Declared d = it->second;
  if (d.function) return Fail("\"" + name + "\" is a function and cannot be called as a procedure.");
  if (d.hasBody) return Execute(d.module, d.statement + 1, true, depth);
  if (!natives_.Call(d.name) && std::find(unprovided_.begin(), unprovided_.end(), d.name) == unprovided_.end())
    unprovided_.push_back(d.name);
  return !failed();
}

bool ModuleRunner::Execute(std::size_t module, std::size_t from, bool body, int depth) {
  if (depth > kMaxDepth)
    return Fail("Procedure calls are nested too deeply in module \"" + loaded_[module].name + ".vlx\".");
  std::size_t i = from;
  while (i < loaded_[module].code.statements.size()) {
    // `loaded_` may grow while a statement runs, so look the module up afresh.
    auto where = [this, module, &i] {
      return " in statement " + std::to_string(i + 1) + " of module \"" + loaded_[module].name + ".vlx\"";
    };
    std::optional<std::size_t> next;
    const std::size_t count = loaded_[module].code.statements[i].code.size();
    for (std::size_t k = 0; k < count && !next; ++k) {
      if (++budget_ > kMaxInstructions) return Fail("The module \"" + loaded_[module].name + ".vlx\" does not finish.");
      const Instruction in = loaded_[module].code.statements[i].code[k];
      const Module& code = loaded_[module].code;
      auto pop = [this](Value& v) {
        if (stack_.empty()) return false;
        v = std::move(stack_.back());
        stack_.pop_back();
        return true;
      };
      auto popNumber = [&](double& d) {
        Value v;
        if (!pop(v)) return false;
        if (auto* p = std::get_if<double>(&v)) {
          d = *p;
          return true;
        }
        return false;
      };
      auto jumpTo = [&](std::int64_t offset) -> bool {
        if (auto s = StatementAt(loaded_[module], offset))
          next = *s;
        else
          next = loaded_[module].code.statements.size();  // the end of the module
        return true;
      };
      switch (in.op) {
        case kOpProcStart:
        case kOpFuncStart: jumpTo(in.args[5]); break;
        case kOpEndProc:
        case kOpEndFunc:
          if (body) return true;
          break;
        case kOpPushConst:
          if (in.args[0] == kConstString)
            stack_.push_back(*code.StringAt(static_cast<std::uint32_t>(in.args[1])));
          else if (in.args[0] == kConstF32 || in.args[0] == kConstF64)
            stack_.push_back(in.real);
          else
            stack_.push_back(static_cast<double>(in.args[1]));
          break;
        case kOpPushSmall: stack_.push_back(static_cast<double>(in.args[0])); break;
        case kOpPushVar:
        case kOpPushVarAlt: {
          auto g = globals_.find(AsciiLower(code.SymbolName(static_cast<std::uint16_t>(in.args[0]))));
          stack_.push_back(g == globals_.end() ? Value(0.0) : g->second);
          break;
        }
        case kOpPopVar: {
          Value v;
          if (!pop(v)) return Fail("Nothing to store" + where() + ".");
          globals_[AsciiLower(code.SymbolName(static_cast<std::uint16_t>(in.args[0])))] = std::move(v);
          break;
        }
        case kOpDiscard: {
          Value v;
          if (!pop(v)) return Fail("Nothing to discard" + where() + ".");
          break;
        }
        case kOpNeg: {
          double a;
          if (!popNumber(a)) return Fail("A number is needed" + where() + ".");
          stack_.push_back(-a);
          break;
        }
        case kOpAdd:
        case kOpSub:
        case kOpMul:
        case kOpDiv:
        case kOpAnd:
        case kOpOr:
        case kOpLess:
        case kOpGreater:
        case kOpEqual:
        case kOpGreaterEq:
        case kOpLessEq:
        case kOpNotEqual: {
          Value b, a;
          if (!pop(b) || !pop(a)) return Fail("Two operands are needed" + where() + ".");
          if (a.index() != b.index()) return Fail("Operands of different kinds" + where() + ".");
          if (auto* sa = std::get_if<std::string>(&a)) {
            const std::string& sb = std::get<std::string>(b);
            switch (in.op) {
              case kOpAdd: stack_.push_back(*sa + sb); break;
              case kOpEqual: stack_.push_back(*sa == sb ? -1.0 : 0.0); break;
              case kOpNotEqual: stack_.push_back(*sa != sb ? -1.0 : 0.0); break;
              default: return Fail("Texts cannot be combined that way" + where() + ".");
            }
            break;
          }
          const double x = std::get<double>(a), y = std::get<double>(b);
          double r = 0;
          switch (in.op) {
            case kOpAdd: r = x + y; break;
            case kOpSub: r = x - y; break;
            case kOpMul: r = x * y; break;
            case kOpDiv:
              if (y == 0) return Fail("Division by zero" + where() + ".");
              r = x / y;
              break;
            case kOpAnd: r = (x != 0 && y != 0) ? -1 : 0; break;
            case kOpOr: r = (x != 0 || y != 0) ? -1 : 0; break;
            case kOpLess: r = x < y ? -1 : 0; break;
            case kOpGreater: r = x > y ? -1 : 0; break;
            case kOpEqual: r = x == y ? -1 : 0; break;
            case kOpGreaterEq: r = x >= y ? -1 : 0; break;
            case kOpLessEq: r = x <= y ? -1 : 0; break;
            default: r = x != y ? -1 : 0; break;
          }
          stack_.push_back(r);
          break;
        }
        case kOpJump: jumpTo(in.args[0]); break;
        case kOpJumpIfFalse:
        case kOpJumpIfTrue: {
          double c;
          if (!popNumber(c)) return Fail("A condition is needed" + where() + ".");
          if ((c != 0) == (in.op == kOpJumpIfTrue)) jumpTo(in.args[0]);
          break;
        }
        case kOpCallProc: {
          for (std::int64_t a = 0; a < in.args[1]; ++a) {
            Value v;
            if (!pop(v)) return Fail("Missing arguments" + where() + ".");
          }
          if (!Call(module, static_cast<std::uint16_t>(in.args[0]), depth + 1)) return false;
          if (ended_) return true;
          break;
        }
        case kOpRunModule: {
          Value v;
          if (!pop(v) || !std::holds_alternative<std::string>(v))
            return Fail("A module name is needed" + where() + ".");
          if (!RunModule(std::get<std::string>(v))) return false;
          if (ended_) return true;
          break;
        }
        case kOpDeclareExternal: {
          Value fn, lib;
          if (!pop(fn) || !pop(lib) || !std::holds_alternative<std::string>(fn) ||
              !std::holds_alternative<std::string>(lib))
            return Fail("A library and a function name are needed" + where() + ".");
          externals_.push_back(std::get<std::string>(lib) + "!" + std::get<std::string>(fn));
          break;
        }
        case kOpEndProgram: ended_ = true; return true;
        case kOp14:
        case kOp38:
        case kOp89: break;  // bookkeeping of the original runtime; nothing to do here
        default: return Fail(std::string("The instruction ") + OpName(in.op) + where() + " is not supported.");
      }
    }
    i = next ? *next : i + 1;
  }
  return true;
}

ModuleRunner::Loader PackageModuleLoader(const PackageReader& package) {
  return [&package](const std::string& name) -> std::optional<Bytes> {
    const PackageEntry* e = package.Find(name);
    if (!e || e->name.size() < 4 || e->name.compare(e->name.size() - 4, 4, ".vlx") != 0) return std::nullopt;
    return package.Data(*e);
  };
}

ModuleRunner::Loader BuiltInModuleLoader() {
  return [](const std::string& name) -> std::optional<Bytes> {
    std::string n = AsciiLower(name);
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".vlx") == 0) n.resize(n.size() - 4);
    return CompileProgramModule(n);
  };
}

}  // namespace kv
