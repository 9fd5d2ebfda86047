#include "package/Module.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <set>

namespace kv {

const std::uint8_t kModuleMagic[8] = {0x01, 0xC9, 0x46, 0x00, 0x01, 0x42, 0x49, 0x03};

namespace {

// Fixed operand layouts: 'B' u8, 'b' i8, 'H' u16, 'I' u32. The instructions
// with variable parts (0x20, 0x74-0x77, 0x82, 0x85) are handled apart.
struct OpInfo {
  OpInfo(const char* n, const char* l, std::vector<int> s = {}, int c = -1)
      : name(n), layout(l), symArgs(std::move(s)), codeArg(c) {}
  const char* name;
  const char* layout;
  std::vector<int> symArgs;  // operand positions holding a symbol number
  int codeArg;               // operand position holding a code offset, or -1
};

const std::map<std::uint8_t, OpInfo>& OpTable() {
  static const std::map<std::uint8_t, OpInfo> t{
      {kOp14, {"OP14", ""}},
      {kOpEndProgram, {"END", "B"}},
      {kOpErrorTrap, {"ONERROR", "H", {0}}},
      {kOpRunModule, {"RUNMODULE", "H"}},
      {kOpPushConst, {"PUSHC", ""}},
      {kOpPushSmall, {"PUSHI", "b"}},
      {kOpPushRef, {"PUSHREF", "H", {0}}},
      {kOpPushVar, {"PUSHV", "H", {0}}},
      {kOpPushVarAlt, {"PUSHV2", "H", {0}}},
      {kOpPushTemp, {"PUSHT", "H"}},
      {kOpPushElem, {"PUSHELEM", "HBB", {0}}},
      {kOpOptionalArg, {"OPTARG", "B"}},
      {kOpPushDescriptor, {"PUSHDESC", "H", {0}}},
      {kOpPopVar, {"POPV", "HB", {0}}},
      {kOpPopTemp, {"POPT", "H"}},
      {kOpPopElem, {"POPELEM", "HBBB", {0}}},
      {kOpPopField, {"POPFIELD", "HHB", {0, 1}}},
      {kOpDiscard, {"DISCARD", ""}},
      {kOp38, {"OP38", "B"}},
      {kOpIndex, {"INDEX", "H"}},
      {kOpCaseEnd, {"CASEEND", "H"}},
      {kOpAdd, {"ADD", ""}},
      {kOpForStep, {"FORSTEP", "H", {0}}},
      {kOpSub, {"SUB", ""}},
      {kOpMul, {"MUL", ""}},
      {kOpDiv, {"DIV", ""}},
      {kOpMod, {"MOD", ""}},
      {kOpPow, {"POW", ""}},
      {kOpNeg, {"NEG", ""}},
      {kOpUnit, {"UNIT", "H"}},
      {kOpAnd, {"AND", ""}},
      {kOpOr, {"OR", ""}},
      {kOpRuntimeCall, {"RTCALL", "BHBB"}},
      {kOpCallFunc, {"CALLFUNC", "HH", {0}}},
      {kOpCallProc, {"CALLPROC", "HH", {0}}},
      {kOpEndProc, {"ENDPROC", ""}},
      {kOpEndFunc, {"ENDFUNC", ""}},
      {kOpFuncStart, {"FUNCTION", "", {0}, 5}},
      {kOpProcStart, {"PROCEDURE", "", {0}, 5}},
      {kOpLocal, {"LOCAL", "", {1}}},
      {kOpDeclareExternal, {"DECLARE", "", {1}}},
      {kOpEraseArray, {"ERASE", "H", {0}}},
      {kOp89, {"OP89", "H"}},
      {kOpLess, {"LT", ""}},
      {kOpGreater, {"GT", ""}},
      {kOpEqual, {"EQ", ""}},
      {kOpGreaterEq, {"GE", ""}},
      {kOpLessEq, {"LE", ""}},
      {kOpNotEqual, {"NE", ""}},
      {kOpJump, {"JUMP", "I", {}, 0}},
      {kOpJumpIfFalse, {"JUMPF", "I", {}, 0}},
      {kOpJumpIfTrue, {"JUMPT", "I", {}, 0}},
      {kOpSelect, {"SELECT", "IH", {}, 0}},
  };
  return t;
}

void SetErr(std::string* err, const std::string& why) {
  if (err) *err = why;
}

std::string Hex(std::uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
  return buf;
}

bool FitsWidth(std::int64_t v, char w) {
  switch (w) {
    case 'B': return v >= 0 && v <= 0xFF;
    case 'b': return v >= -128 && v <= 127;
    case 'H': return v >= 0 && v <= 0xFFFF;
    case 'h': return v >= -32768 && v <= 32767;
    case 'I': return v >= 0 && v <= 0xFFFFFFFFll;
    case 'i': return v >= INT32_MIN && v <= INT32_MAX;
  }
  return false;
}

int WidthBytes(char w) { return w == 'B' || w == 'b' ? 1 : w == 'H' || w == 'h' ? 2 : 4; }

std::int64_t ReadWidth(ByteReader& r, char w) {
  const std::uint64_t v = r.u(WidthBytes(w));
  switch (w) {
    case 'b': return static_cast<std::int8_t>(v);
    case 'h': return static_cast<std::int16_t>(v);
    case 'i': return static_cast<std::int32_t>(v);
  }
  return static_cast<std::int64_t>(v);
}

void PutWidth(Bytes& out, std::int64_t v, char w) {
  const auto u = static_cast<std::uint64_t>(v);
  for (int i = 0; i < WidthBytes(w); ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// The full operand layout of an instruction, variable parts resolved from
// its own leading operands.
std::optional<std::string> LayoutOf(const Instruction& in, std::string* err) {
  switch (in.op) {
    case kOpPushConst: {
      if (in.args.empty()) break;
      switch (in.args[0]) {
        case kConstI16: return "Bh";
        case kConstI32: return "Bi";
        case kConstString: return "BI";
        case kConstF32:
        case kConstF64: return "B";
      }
      SetErr(err, "unknown constant type " + Hex(static_cast<std::uint64_t>(in.args[0])));
      return std::nullopt;
    }
    case kOpFuncStart:
    case kOpProcStart: return "HBBBBI";
    case kOpLocal:
      if (in.args.size() >= 3 && in.args[2] == kLocalSized) return "BHBH";
      return "BHB";
    case kOpDeclareExternal:
      if (!in.args.empty() && in.args[0] == 3) return "BHBB";
      return "BHB";
    case kOpEndProc:
    case kOpEndFunc: return "";
    default: {
      auto it = OpTable().find(in.op);
      if (it != OpTable().end()) return it->second.layout;
    }
  }
  if (!IsKnownOp(in.op))
    SetErr(err, "unknown instruction " + Hex(in.op));
  else
    SetErr(err, "instruction " + Hex(in.op) + " lacks operands");
  return std::nullopt;
}

}  // namespace

bool IsKnownOp(std::uint8_t op) { return OpTable().count(op) != 0; }

const char* OpName(std::uint8_t op) {
  auto it = OpTable().find(op);
  return it == OpTable().end() ? "?" : it->second.name;
}

std::uint32_t SymbolHash(const std::string& name) {
  std::uint32_t h = 0;
  for (unsigned char b : name) h = h * 3u + (b & 0xDFu);
  return h;
}

bool EncodeInstruction(const Instruction& in, Bytes& out, std::string* err) {
  auto layout = LayoutOf(in, err);
  if (!layout) return false;
  if (in.args.size() != layout->size()) {
    SetErr(err, std::string(OpName(in.op)) + " takes " + std::to_string(layout->size()) + " operands");
    return false;
  }
  for (std::size_t i = 0; i < layout->size(); ++i)
    if (!FitsWidth(in.args[i], (*layout)[i])) {
      SetErr(err, std::string(OpName(in.op)) + " operand " + std::to_string(i + 1) + " out of range");
      return false;
    }
  const bool isStart = in.op == kOpFuncStart || in.op == kOpProcStart;
  if (isStart && (in.args[2] & 0x7F) != static_cast<std::int64_t>(in.params.size())) {
    SetErr(err, "parameter count does not match the parameters");
    return false;
  }
  if (!isStart && !in.params.empty()) {
    SetErr(err, "only procedure and function starts take parameters");
    return false;
  }
  const bool isDeclare = in.op == kOpDeclareExternal;
  if (isDeclare && in.args.back() != static_cast<std::int64_t>(in.argTypes.size())) {
    SetErr(err, "argument count does not match the argument types");
    return false;
  }
  if (!isDeclare && !in.argTypes.empty()) {
    SetErr(err, "only external declarations take argument types");
    return false;
  }
  if (in.moduleEnd && in.op != kOpEndProc && in.op != kOpEndFunc) {
    SetErr(err, "only an end of procedure or function closes the module");
    return false;
  }

  out.push_back(in.op);
  for (std::size_t i = 0; i < layout->size(); ++i) PutWidth(out, in.args[i], (*layout)[i]);
  if (in.op == kOpPushConst && in.args[0] == kConstF32)
    PutU32(out, std::bit_cast<std::uint32_t>(static_cast<float>(in.real)));
  if (in.op == kOpPushConst && in.args[0] == kConstF64) PutU64(out, std::bit_cast<std::uint64_t>(in.real));
  for (const Param& p : in.params) {
    PutU8(out, p.mode);
    PutU16(out, p.sym);
    PutU8(out, p.position);
  }
  for (std::uint8_t t : in.argTypes) PutU8(out, t);
  if (in.moduleEnd) PutU8(out, 0x02);
  return true;
}

std::size_t EncodedSize(const Instruction& in) {
  Bytes b;
  EncodeInstruction(in, b);
  return b.size();
}

std::optional<Instruction> DecodeInstruction(ByteReader& r, std::string* err) {
  Instruction in;
  if (!r.has(1)) {
    SetErr(err, "instruction expected");
    return std::nullopt;
  }
  in.op = r.u8();
  if (!IsKnownOp(in.op)) {
    SetErr(err, "unknown instruction " + Hex(in.op));
    return std::nullopt;
  }
  // Read the leading operands that decide the rest of the layout.
  std::string layout;
  switch (in.op) {
    case kOpPushConst:
    case kOpLocal:
    case kOpDeclareExternal: {
      Instruction probe = in;
      probe.args.push_back(r.has(1) ? r.u8() : 0);
      if (in.op == kOpLocal) {
        probe.args.push_back(r.u16());
        probe.args.push_back(r.u8());
      }
      if (!r.ok()) break;
      auto l = LayoutOf(probe, err);
      if (!l) return std::nullopt;
      in.args = probe.args;
      layout = l->substr(in.args.size());
      break;
    }
    default: {
      auto l = LayoutOf(in, err);
      if (!l) return std::nullopt;
      layout = *l;
    }
  }
  for (char w : layout) in.args.push_back(ReadWidth(r, w));
  if (in.op == kOpPushConst && r.ok()) {
    if (in.args[0] == kConstF32) in.real = std::bit_cast<float>(r.u32());
    if (in.args[0] == kConstF64) in.real = std::bit_cast<double>(r.u64());
  }
  if ((in.op == kOpFuncStart || in.op == kOpProcStart) && r.ok()) {
    const int count = static_cast<int>(in.args[2] & 0x7F);
    for (int i = 0; i < count; ++i) {
      Param p;
      p.mode = r.u8();
      p.sym = r.u16();
      p.position = r.u8();
      if (r.ok() && p.mode != 0x80 && p.mode != 0x81) {
        SetErr(err, "bad parameter mode " + Hex(p.mode));
        return std::nullopt;
      }
      in.params.push_back(p);
    }
  }
  if (in.op == kOpDeclareExternal && r.ok())
    for (std::int64_t i = 0; i < in.args.back(); ++i) in.argTypes.push_back(r.u8());
  if ((in.op == kOpEndProc || in.op == kOpEndFunc) && r.has(1)) {
    ByteReader peek = r;
    if (peek.u8() == 0x02) {
      r.u8();
      in.moduleEnd = true;
    }
  }
  if (!r.ok()) {
    SetErr(err, std::string(OpName(in.op)) + " is cut short");
    return std::nullopt;
  }
  return in;
}

std::uint16_t Module::FindSymbol(const std::string& name) const {
  const std::uint32_t h = SymbolHash(name);
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (SymbolHash(symbols[i]) != h || symbols[i].size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k)
      same = (static_cast<unsigned char>(symbols[i][k]) & 0xDF) == (static_cast<unsigned char>(name[k]) & 0xDF);
    if (same) return static_cast<std::uint16_t>(i + 1);
  }
  return 0;
}

const std::string& Module::SymbolName(std::uint16_t sym) const {
  static const std::string none;
  return sym >= 1 && sym <= symbols.size() ? symbols[sym - 1] : none;
}

const std::string* Module::StringAt(std::uint32_t offset) const {
  auto it = std::lower_bound(stringOffsets.begin(), stringOffsets.end(), offset);
  if (it == stringOffsets.end() || *it != offset) return nullptr;
  return &strings[static_cast<std::size_t>(it - stringOffsets.begin())];
}

namespace {

std::size_t SymbolTableSize(const Module& m) {
  std::size_t n = 0;
  for (const auto& s : m.symbols) n += 5 + s.size();
  return n;
}

std::size_t IdentSize(const Module& m) {
  std::size_t n = 0;
  for (const auto& s : m.ident) n += s.size() + 1;
  return n;
}

}  // namespace

void LayOutModule(Module& m) {
  std::size_t at = kModuleHeaderSize + SymbolTableSize(m);
  m.stringOffsets.clear();
  for (const auto& s : m.strings) {
    m.stringOffsets.push_back(static_cast<std::uint32_t>(at));
    at += 2 + s.size();
  }
  at += 16 * m.statements.size() + (m.errorTrap ? 6 : 0) + m.statementIndex.size() + IdentSize(m);
  m.codeOffset = static_cast<std::uint32_t>(at);
  at += 1;
  m.statementTable.resize(m.statements.size());
  for (std::size_t i = 0; i < m.statements.size(); ++i) {
    Statement& st = m.statements[i];
    st.number = static_cast<std::uint32_t>(i + 1);
    st.offset = static_cast<std::uint32_t>(at);
    m.statementTable[i].codeOffset = st.offset;
    st.codeOffsets.clear();
    at += 6;
    for (const auto& in : st.code) {
      st.codeOffsets.push_back(static_cast<std::uint32_t>(at));
      at += EncodedSize(in);
    }
  }
}

std::optional<Bytes> WriteModule(const Module& src, std::string* err) {
  Module m = src;
  LayOutModule(m);
  if (m.symbols.size() > 0xFFFF) {
    SetErr(err, "more than 65535 symbols");
    return std::nullopt;
  }
  for (const auto& s : m.symbols)
    if (s.empty() || s.size() > 255) {
      SetErr(err, "symbol name of bad length: \"" + s + "\"");
      return std::nullopt;
    }
  for (const auto& s : m.strings)
    if (s.size() > 0xFFFF) {
      SetErr(err, "string literal longer than 65535 bytes");
      return std::nullopt;
    }
  if (m.statementIndex.size() % 16 != 0) {
    SetErr(err, "the statement index is not a whole number of 16-byte slots");
    return std::nullopt;
  }
  if (m.ident.size() > 255) {
    SetErr(err, "too many identification strings");
    return std::nullopt;
  }
  for (const auto& s : m.ident)
    if (s.find('\0') != std::string::npos) {
      SetErr(err, "identification string with a zero byte");
      return std::nullopt;
    }
  if (m.statements.empty()) {
    SetErr(err, "a module has at least one statement");
    return std::nullopt;
  }

  Bytes b(kModuleHeaderSize, 0);
  const std::size_t symAt = b.size();
  for (const auto& s : m.symbols) {
    PutU32(b, SymbolHash(s));
    PutU8(b, static_cast<std::uint32_t>(s.size()));
    PutText(b, s);
  }
  const std::size_t strAt = b.size();
  for (const auto& s : m.strings) {
    PutU16(b, static_cast<std::uint32_t>(s.size()));
    PutText(b, s);
  }
  const std::size_t stmtAt = b.size();
  for (std::size_t i = 0; i < m.statements.size(); ++i) {
    const StatementSlot& sl = m.statementTable[i];
    PutU32(b, sl.line);
    PutU32(b, sl.charOffset);
    PutU16(b, 0);
    PutU16(b, sl.length);
    PutU32(b, sl.codeOffset);
  }
  const std::size_t stmtEnd = b.size();
  if (m.errorTrap) b.resize(b.size() + 6, 0);
  const std::size_t indexAt = b.size();
  b.insert(b.end(), m.statementIndex.begin(), m.statementIndex.end());
  const std::size_t identAt = b.size();
  for (const auto& s : m.ident) {
    PutText(b, s);
    PutU8(b, 0);
  }
  const std::size_t codeAt = b.size();
  PutU8(b, 0);
  for (std::size_t i = 0; i < m.statements.size(); ++i) {
    const Statement& st = m.statements[i];
    const std::size_t at = b.size();
    PutU8(b, 0x04);
    PutU32(b, st.number);
    PutU8(b, 0);
    for (const auto& in : st.code) {
      std::string why;
      if (!EncodeInstruction(in, b, &why)) {
        SetErr(err, "statement " + std::to_string(st.number) + ": " + why);
        return std::nullopt;
      }
    }
    const std::size_t len = b.size() - at;
    const bool last = i + 1 == m.statements.size();
    if (!last && len > 255) {
      SetErr(err, "statement " + std::to_string(st.number) + " is longer than 255 bytes");
      return std::nullopt;
    }
    b[at + 5] = last ? 0 : static_cast<std::uint8_t>(len);
  }

  std::copy(std::begin(kModuleMagic), std::end(kModuleMagic), b.begin());
  SetU32(b, 0x08, static_cast<std::uint32_t>(codeAt));
  SetU32(b, 0x0C, static_cast<std::uint32_t>(b.size() - codeAt));
  SetU32(b, 0x10, static_cast<std::uint32_t>(symAt));
  SetU32(b, 0x14, static_cast<std::uint32_t>(strAt - symAt));
  SetU32(b, 0x18, static_cast<std::uint32_t>(m.symbols.size()));
  SetU32(b, 0x1C, static_cast<std::uint32_t>(strAt));
  SetU32(b, 0x20, static_cast<std::uint32_t>(stmtAt - strAt));
  SetU32(b, 0x24, static_cast<std::uint32_t>(m.strings.size()));
  SetU32(b, 0x28, static_cast<std::uint32_t>(indexAt));
  SetU32(b, 0x2C, static_cast<std::uint32_t>(m.statements.size() + m.statementIndex.size() / 16));
  SetU16(b, 0x30, 0);
  SetU32(b, 0x32, static_cast<std::uint32_t>(m.statements.size()));
  SetU32(b, 0x36, static_cast<std::uint32_t>(stmtAt));
  SetU16(b, 0x3A, m.errorTrap ? 1 : 0);
  SetU32(b, 0x3C, static_cast<std::uint32_t>(stmtEnd));
  b[0x40] = 0;
  b[0x41] = static_cast<std::uint8_t>(m.ident.size());
  SetU32(b, 0x42, static_cast<std::uint32_t>(identAt));
  return b;
}

std::optional<Module> ReadModule(const Bytes& data, std::string* err) {
  auto fail = [err](const std::string& why) -> std::optional<Module> {
    SetErr(err, why);
    return std::nullopt;
  };
  const std::size_t size = data.size();
  if (size < kModuleHeaderSize) return fail("shorter than a module header");
  if (!std::equal(std::begin(kModuleMagic), std::end(kModuleMagic), data.begin())) return fail("not a compiled module");
  ByteReader h(data);
  auto field = [&h](std::size_t at, int width) {
    h.seek(at);
    return static_cast<std::uint64_t>(h.u(width));
  };
  const std::uint64_t codeAt = field(0x08, 4), codeSize = field(0x0C, 4);
  const std::uint64_t symAt = field(0x10, 4), symSize = field(0x14, 4), symCount = field(0x18, 4);
  const std::uint64_t strAt = field(0x1C, 4), strSize = field(0x20, 4), strCount = field(0x24, 4);
  const std::uint64_t indexAt = field(0x28, 4), slotCount = field(0x2C, 4);
  const std::uint64_t stmtCount = field(0x32, 4), stmtAt = field(0x36, 4);
  const std::uint64_t trap = field(0x3A, 2), stmtEnd = field(0x3C, 4);
  const std::uint64_t identCount = field(0x41, 1), identAt = field(0x42, 4);

  auto inside = [size](std::uint64_t at, std::uint64_t len) { return at <= size && len <= size - at; };
  if (symAt != kModuleHeaderSize) return fail("symbol table not right after the header");
  if (!inside(symAt, symSize) || !inside(strAt, strSize)) return fail("symbol or string table outside the module");
  if (codeAt + codeSize != size || codeSize == 0) return fail("code does not run to the end of the module");
  if (stmtCount == 0 || stmtCount > size / 16 || !inside(stmtAt, stmtCount * 16) || stmtEnd != stmtAt + 16 * stmtCount)
    return fail("statement table outside the module or inconsistent");
  if (trap > 1) return fail("bad error-trap flag");
  if (indexAt != stmtEnd + (trap ? 6 : 0) || identAt < indexAt || !inside(indexAt, identAt - indexAt))
    return fail("statement index misplaced");
  if (slotCount < stmtCount || (slotCount - stmtCount) * 16 != identAt - indexAt)
    return fail("statement index size does not match its slot count");
  if (identAt > codeAt) return fail("identification block after the code");

  Module m;
  m.errorTrap = trap == 1;
  ByteReader r(data.data(), symAt + symSize, symAt);
  for (std::uint64_t i = 0; i < symCount; ++i) {
    const std::uint32_t hash = r.u32();
    const std::size_t len = r.u8();
    std::string name = r.text(len);
    if (!r.ok()) return fail("symbol table truncated at symbol " + std::to_string(i + 1));
    if (name.empty()) return fail("empty symbol name");
    if (SymbolHash(name) != hash) return fail("symbol " + std::to_string(i + 1) + " has a wrong hash");
    m.symbols.push_back(std::move(name));
  }
  if (r.pos() != symAt + symSize) return fail("symbol table size does not match its symbols");

  r = ByteReader(data.data(), strAt + strSize, strAt);
  for (std::uint64_t i = 0; i < strCount; ++i) {
    const std::uint32_t at = static_cast<std::uint32_t>(r.pos());
    const std::size_t len = r.u16();
    std::string s = r.text(len);
    if (!r.ok()) return fail("string table truncated at literal " + std::to_string(i + 1));
    m.stringOffsets.push_back(at);
    m.strings.push_back(std::move(s));
  }
  if (r.pos() != strAt + strSize) return fail("string table size does not match its literals");

  r = ByteReader(data, stmtAt);
  for (std::uint64_t i = 0; i < stmtCount; ++i) {
    StatementSlot sl;
    sl.line = r.u32();
    sl.charOffset = r.u32();
    r.u16();
    sl.length = r.u16();
    sl.codeOffset = r.u32();
    m.statementTable.push_back(sl);
  }
  m.statementIndex.assign(data.begin() + static_cast<std::ptrdiff_t>(indexAt),
                          data.begin() + static_cast<std::ptrdiff_t>(identAt));

  m.ident.clear();
  r = ByteReader(data.data(), codeAt, identAt);
  for (std::uint64_t i = 0; i < identCount; ++i) {
    std::string s;
    bool terminated = false;
    while (r.has(1) && !terminated) {
      const std::uint8_t c = r.u8();
      if (c == 0)
        terminated = true;
      else
        s.push_back(static_cast<char>(c));
    }
    if (!terminated) return fail("identification block truncated");
    m.ident.push_back(std::move(s));
  }
  if (r.pos() != codeAt) return fail("identification block does not end where the code starts");
  m.codeOffset = static_cast<std::uint32_t>(codeAt);

  // The code: a zero byte, then framed statements; the last one may have
  // length 0 and then runs to the end.
  if (data[codeAt] != 0) return fail("code does not start with a zero byte");
  std::size_t at = codeAt + 1;
  while (at < size) {
    ByteReader s(data, at);
    if (s.u8() != 0x04) return fail("statement frame expected at " + Hex(at));
    Statement st;
    st.offset = static_cast<std::uint32_t>(at);
    st.number = s.u32();
    const std::size_t len = s.u8();
    if (!s.ok()) return fail("statement frame truncated at " + Hex(at));
    if (st.number != m.statements.size() + 1) return fail("statement " + std::to_string(st.number) + " out of order");
    if (len != 0 && (len < 6 || len > size - at))
      return fail("statement " + std::to_string(st.number) + " has a bad length");
    const std::size_t end = len == 0 ? size : at + len;
    ByteReader in(data.data(), end, at + 6);
    while (in.pos() < end) {
      const auto pos = static_cast<std::uint32_t>(in.pos());
      std::string why;
      auto ins = DecodeInstruction(in, &why);
      if (!ins) return fail("statement " + std::to_string(st.number) + " at " + Hex(pos) + ": " + why);
      st.code.push_back(std::move(*ins));
      st.codeOffsets.push_back(pos);
    }
    m.statements.push_back(std::move(st));
    at = end;
  }
  if (m.statements.size() != stmtCount)
    return fail("the code holds " + std::to_string(m.statements.size()) + " statements, the table " +
                std::to_string(stmtCount));

  std::set<std::uint64_t> starts;
  for (std::size_t i = 0; i < m.statements.size(); ++i) {
    if (m.statementTable[i].codeOffset != m.statements[i].offset)
      return fail("statement table entry " + std::to_string(i + 1) + " points to the wrong place");
    starts.insert(m.statements[i].offset);
  }
  starts.insert(size);

  // Operands must refer to symbols, literals and statements that exist.
  for (const Statement& st : m.statements) {
    for (const Instruction& in : st.code) {
      const OpInfo& info = OpTable().at(in.op);
      std::vector<std::int64_t> syms;
      for (int k : info.symArgs) syms.push_back(in.args[static_cast<std::size_t>(k)]);
      for (const Param& p : in.params) syms.push_back(p.sym);
      for (std::int64_t s : syms)
        if (s < 1 || static_cast<std::uint64_t>(s) > m.symbols.size())
          return fail("statement " + std::to_string(st.number) + ": symbol number " + std::to_string(s) +
                      " does not exist");
      if (info.codeArg >= 0 &&
          !starts.count(static_cast<std::uint64_t>(in.args[static_cast<std::size_t>(info.codeArg)])))
        return fail("statement " + std::to_string(st.number) + ": code offset " +
                    Hex(static_cast<std::uint64_t>(in.args[static_cast<std::size_t>(info.codeArg)])) +
                    " is no statement");
      if (in.op == kOpPushConst && in.args[0] == kConstString && !m.StringAt(static_cast<std::uint32_t>(in.args[1])))
        return fail("statement " + std::to_string(st.number) + ": no string literal at " +
                    Hex(static_cast<std::uint64_t>(in.args[1])));
    }
  }
  return m;
}

std::string Disassemble(const Module& m) {
  std::string out;
  out += "symbols " + std::to_string(m.symbols.size()) + ", strings " + std::to_string(m.strings.size()) +
         ", statements " + std::to_string(m.statements.size()) + (m.errorTrap ? ", error trap" : "") + "\n";
  for (const auto& id : m.ident) out += "requires \"" + id + "\"\n";
  for (std::size_t i = 0; i < m.symbols.size(); ++i)
    out += "  sym " + std::to_string(i + 1) + "  " + m.symbols[i] + "  " + Hex(SymbolHash(m.symbols[i])) + "\n";
  for (std::size_t i = 0; i < m.strings.size(); ++i)
    out += "  str " + Hex(m.stringOffsets[i]) + "  \"" + m.strings[i] + "\"\n";
  for (std::size_t si = 0; si < m.statements.size(); ++si) {
    const Statement& st = m.statements[si];
    out += "statement " + std::to_string(st.number) + " at " + Hex(st.offset);
    if (si < m.statementTable.size()) out += ", line " + std::to_string(m.statementTable[si].line);
    out += "\n";
    for (std::size_t k = 0; k < st.code.size(); ++k) {
      const Instruction& in = st.code[k];
      const OpInfo& info = OpTable().at(in.op);
      std::string line =
          "  " + (k < st.codeOffsets.size() ? Hex(st.codeOffsets[k]) : std::string("?")) + "  " + info.name;
      for (std::size_t a = 0; a < in.args.size(); ++a) {
        line += a ? ", " : " ";
        const std::int64_t v = in.args[a];
        const bool sym = std::find(info.symArgs.begin(), info.symArgs.end(), static_cast<int>(a)) != info.symArgs.end();
        if (sym)
          line += m.SymbolName(static_cast<std::uint16_t>(v));
        else if (static_cast<int>(a) == info.codeArg)
          line += "@" + Hex(static_cast<std::uint64_t>(v));
        else if (in.op == kOpPushConst && a == 1 && in.args[0] == kConstString) {
          const std::string* s = m.StringAt(static_cast<std::uint32_t>(v));
          line += s ? "\"" + *s + "\"" : "@" + Hex(static_cast<std::uint64_t>(v));
        } else
          line += std::to_string(v);
      }
      if (in.op == kOpPushConst && (in.args[0] == kConstF32 || in.args[0] == kConstF64)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, ", %.17g", in.real);
        line += buf;
      }
      for (const Param& p : in.params) {
        line += p.mode == 0x81 ? " (ref " : " (";
        line += m.SymbolName(p.sym);
        line += " #";
        line += std::to_string(p.position);
        line += ")";
      }
      for (std::uint8_t t : in.argTypes) {
        line += ' ';
        line += Hex(t);
      }
      if (in.moduleEnd) line += " (end of module)";
      out += line + "\n";
    }
  }
  return out;
}

}  // namespace kv
