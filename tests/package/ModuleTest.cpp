#include <gtest/gtest.h>

#include "package/Module.h"
#include "package/ModuleCatalog.h"

namespace kv {
namespace {

Instruction I(std::uint8_t op, std::vector<std::int64_t> args = {}) { return MakeInstruction(op, std::move(args)); }

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// One case per form of every instruction of the table, with its encoding.
struct Form {
  Instruction in;
  Bytes bytes;
};

std::vector<Form> EveryInstruction() {
  std::vector<Form> f;
  auto add = [&f](Instruction in, Bytes b) { f.push_back({std::move(in), std::move(b)}); };
  add(I(0x20, {0x02, -2}), {0x20, 0x02, 0xFE, 0xFF});
  add(I(0x20, {0x03, 70000}), {0x20, 0x03, 0x70, 0x11, 0x01, 0x00});
  Instruction f32 = I(0x20, {0x04});
  f32.real = 1.5;
  add(f32, {0x20, 0x04, 0x00, 0x00, 0xC0, 0x3F});
  Instruction f64 = I(0x20, {0x08});
  f64.real = -0.25;
  add(f64, {0x20, 0x08, 0, 0, 0, 0, 0, 0, 0xD0, 0xBF});
  add(I(0x20, {0x0A, 0x123}), {0x20, 0x0A, 0x23, 0x01, 0x00, 0x00});
  add(I(0x21, {-128}), {0x21, 0x80});
  add(I(0x22, {7}), {0x22, 0x07, 0x00});
  add(I(0x23, {0x102}), {0x23, 0x02, 0x01});
  add(I(0x24, {3}), {0x24, 0x03, 0x00});
  add(I(0x25, {1}), {0x25, 0x01, 0x00});
  add(I(0x31, {1}), {0x31, 0x01, 0x00});
  add(I(0x26, {4, 2, 4}), {0x26, 0x04, 0x00, 0x02, 0x04});
  add(I(0x2E, {5}), {0x2E, 0x05, 0x00});
  add(I(0x29, {2}), {0x29, 0x02});
  add(I(0x30, {6, 0}), {0x30, 0x06, 0x00, 0x00});
  add(I(0x32, {6, 1, 0, 0}), {0x32, 0x06, 0x00, 0x01, 0x00, 0x00});
  add(I(0x34, {1, 2, 0}), {0x34, 0x01, 0x00, 0x02, 0x00, 0x00});
  add(I(0x40, {2}), {0x40, 0x02, 0x00});
  for (std::uint8_t op :
       {0x50, 0x53, 0x54, 0x55, 0x57, 0x58, 0x59, 0x60, 0x61, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x36, 0x14})
    add(I(op), {op});
  add(I(0x5A, {0x169}), {0x5A, 0x69, 0x01});
  add(I(0x70, {1, 0x203, 2, 1}), {0x70, 0x01, 0x03, 0x02, 0x02, 0x01});
  add(I(0x72, {9, 2}), {0x72, 0x09, 0x00, 0x02, 0x00});
  add(I(0x73, {5, 0}), {0x73, 0x05, 0x00, 0x00, 0x00});
  Instruction ext = I(0x85, {3, 4, 0x0A, 2});
  ext.argTypes = {0x0A, 0x08};
  add(ext, {0x85, 0x03, 0x04, 0x00, 0x0A, 0x02, 0x0A, 0x08});
  Instruction ext1 = I(0x85, {1, 4, 1});
  ext1.argTypes = {0x0A};
  add(ext1, {0x85, 0x01, 0x04, 0x00, 0x01, 0x0A});
  Instruction proc = I(0x77, {2, 0, 0x82, 0, 0, 0x400});
  proc.params = {{0x80, 3, 1}, {0x81, 4, 2}};
  add(proc, {0x77, 0x02, 0x00, 0x00, 0x82, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x80, 0x03, 0x00, 0x01, 0x81, 0x04, 0x00,
             0x02});
  add(I(0x76, {2, 1, 0, 0, 0, 0x10}), {0x76, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00});
  add(I(0x74), {0x74});
  Instruction endMod = I(0x75);
  endMod.moduleEnd = true;
  add(endMod, {0x75, 0x02});
  add(I(0x82, {1, 3, 0x08}), {0x82, 0x01, 0x03, 0x00, 0x08});
  add(I(0x82, {1, 3, 0x0B, 40}), {0x82, 0x01, 0x03, 0x00, 0x0B, 0x28, 0x00});
  add(I(0xA0, {0x1234}), {0xA0, 0x34, 0x12, 0x00, 0x00});
  add(I(0xA1, {0x10}), {0xA1, 0x10, 0, 0, 0});
  add(I(0xA2, {0x10}), {0xA2, 0x10, 0, 0, 0});
  add(I(0xA4, {0x99, 1}), {0xA4, 0x99, 0, 0, 0, 0x01, 0x00});
  add(I(0x49, {1}), {0x49, 0x01, 0x00});
  add(I(0x51, {8}), {0x51, 0x08, 0x00});
  add(I(0x86, {8}), {0x86, 0x08, 0x00});
  add(I(0x18, {8}), {0x18, 0x08, 0x00});
  add(I(0x1B, {0}), {0x1B, 0x00, 0x00});
  add(I(0x17, {3}), {0x17, 0x03});
  add(I(0x89, {5}), {0x89, 0x05, 0x00});
  add(I(0x38, {1}), {0x38, 0x01});
  return f;
}

TEST(Instructions, EveryInstructionEncodesToItsLayoutAndDecodesBack) {
  for (const Form& f : EveryInstruction()) {
    Bytes b;
    std::string err;
    ASSERT_TRUE(EncodeInstruction(f.in, b, &err)) << OpName(f.in.op) << ": " << err;
    EXPECT_EQ(b, f.bytes) << OpName(f.in.op);
    EXPECT_EQ(EncodedSize(f.in), b.size());
    ByteReader r(b);
    auto back = DecodeInstruction(r, &err);
    ASSERT_TRUE(back) << OpName(f.in.op) << ": " << err;
    EXPECT_EQ(*back, f.in) << OpName(f.in.op);
    EXPECT_EQ(r.pos(), b.size()) << OpName(f.in.op);
  }
}

TEST(Instructions, MalformedOnesAreRefused) {
  struct Case {
    const char* what;
    Instruction in;
  } cases[] = {
      {"unknown code", I(0x01)},
      {"operand missing", I(0x73, {5})},
      {"operand too wide", I(0x21, {200})},
      {"unknown constant type", I(0x20, {0x05, 1})},
      {"parameter count mismatch", I(0x77, {1, 0, 2, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    Bytes b;
    EXPECT_FALSE(EncodeInstruction(c.in, b)) << c.what;
  }
  struct Raw {
    const char* what;
    Bytes bytes;
  } raws[] = {{"unknown code", {0x03}},
              {"cut short", {0x73, 0x05, 0x00}},
              {"bad parameter mode", {0x77, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x7F, 1, 0, 1}}};
  for (const auto& r : raws) {
    ByteReader br(r.bytes);
    EXPECT_FALSE(DecodeInstruction(br)) << r.what;
  }
}

TEST(Symbols, HashIgnoresLetterCase) {
  EXPECT_EQ(SymbolHash("N"), 0x4Eu);
  EXPECT_EQ(SymbolHash("FSM"), 0x3BCu);
  EXPECT_EQ(SymbolHash("fsm"), SymbolHash("FSM"));
  EXPECT_EQ(SymbolHash("LDMDia"), SymbolHash("ldmdia"));
  EXPECT_NE(SymbolHash("FSM"), SymbolHash("FSN"));
  Module m;
  m.symbols = {"Pmt_Num", "FreqOfPmt"};
  EXPECT_EQ(m.FindSymbol("FREQOFPMT"), 2);
  EXPECT_EQ(m.FindSymbol("pmt_num"), 1);
  EXPECT_EQ(m.FindSymbol("Pmt"), 0);
}

// A module with top-level code, a procedure and literals.
Module Sample() {
  ModuleBuilder b;
  const auto x = b.Sym("X");
  Instruction push = b.PushString("Hello");
  b.Add({push, I(0x36)}, "Print \"Hello\"");
  b.Add({I(0x21, {1}), I(0x30, {x, 0})}, "X = 1");
  b.Procedure("Show", {{b.PushString("cmc1"), I(0x1B, {0})}});
  b.Add({I(0x73, {b.Sym("show"), 0})}, "Show");
  b.Add({I(0x23, {x}), I(0x21, {2}), I(0x50), I(0x30, {x, 0}), I(0x17, {3})}, "X = X + 2: End");
  return b.Finish();
}

TEST(Modules, WriteAndReadBackAgreeOnEveryTable) {
  Module m = Sample();
  std::string err;
  auto bytes = WriteModule(m, &err);
  ASSERT_TRUE(bytes) << err;
  const Bytes& b = *bytes;
  EXPECT_TRUE(std::equal(std::begin(kModuleMagic), std::end(kModuleMagic), b.begin()));
  EXPECT_EQ(U32(b, 0x10), 0x46u);
  EXPECT_EQ(U32(b, 0x08) + U32(b, 0x0C), b.size());
  EXPECT_EQ(U32(b, 0x28), U32(b, 0x3C));
  EXPECT_EQ(U32(b, 0x3C), U32(b, 0x36) + 16 * U32(b, 0x32));
  EXPECT_EQ(b[0x41], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[U32(b, 0x42)])), "QT-Velox 2.0");
  EXPECT_EQ(b[U32(b, 0x08)], 0);

  auto back = ReadModule(b, &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->symbols, m.symbols);
  EXPECT_EQ(back->strings, m.strings);
  EXPECT_EQ(back->ident, m.ident);
  ASSERT_EQ(back->statements.size(), m.statements.size());
  for (std::size_t i = 0; i < m.statements.size(); ++i) {
    EXPECT_EQ(back->statements[i].code, m.statements[i].code) << "statement " << i + 1;
    EXPECT_EQ(back->statements[i].number, i + 1);
    EXPECT_EQ(back->statementTable[i].codeOffset, back->statements[i].offset);
  }
  // The literal's offset points at its length word, the text follows it.
  const std::uint32_t at = static_cast<std::uint32_t>(back->statements[0].code[0].args[1]);
  EXPECT_EQ(b[at] | b[at + 1] << 8, 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[at + 2]), 5), "Hello");
  ASSERT_NE(back->StringAt(at), nullptr);
  EXPECT_EQ(*back->StringAt(at), "Hello");
  EXPECT_EQ(back->StringAt(at + 2), nullptr);
  // The symbol written as "show" and "Show" is one symbol.
  EXPECT_EQ(back->FindSymbol("SHOW"), back->FindSymbol("show"));
  EXPECT_NE(Disassemble(*back).find("CALLPROC Show, 0"), std::string::npos);
}

TEST(Modules, ErrorTrapAndStatementIndexMoveTheIndexOffset) {
  Module m;
  m.symbols = {"Oops"};
  m.errorTrap = true;
  m.statementIndex = Bytes(32, 0xAB);
  m.statements.resize(2);
  m.statements[0].code = {I(0x18, {1})};
  m.statements[1].code = {I(0x21, {1}), I(0x36)};
  std::string err;
  auto b = WriteModule(m, &err);
  ASSERT_TRUE(b) << err;
  EXPECT_EQ(U32(*b, 0x28), U32(*b, 0x3C) + 6);
  EXPECT_EQ((*b)[0x3A], 1);
  EXPECT_EQ(U32(*b, 0x2C), 2u + 2u);
  auto back = ReadModule(*b, &err);
  ASSERT_TRUE(back) << err;
  EXPECT_TRUE(back->errorTrap);
  EXPECT_EQ(back->statementIndex, m.statementIndex);
}

TEST(Modules, TheLastStatementHasLengthZeroAndRunsToTheEnd) {
  Module m;
  m.statements.resize(3);
  m.statements[0].code = {I(0x21, {1}), I(0x36)};
  m.statements[1].code = {};
  m.statements[2].code = {I(0x21, {2}), I(0x21, {3}), I(0x50), I(0x36)};
  std::string err;
  auto b = WriteModule(m, &err);
  ASSERT_TRUE(b) << err;
  LayOutModule(m);
  EXPECT_EQ((*b)[m.statements[0].offset + 5], 6 + 3);
  EXPECT_EQ((*b)[m.statements[1].offset + 5], 6);  // a line that ends a block
  EXPECT_EQ((*b)[m.statements[2].offset + 5], 0);
  auto back = ReadModule(*b, &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(back->statements[2].code.size(), 4u);
  EXPECT_TRUE(back->statements[1].code.empty());
}

TEST(Modules, AStatementLongerThanItsLengthByteIsRefused) {
  Module m;
  m.statements.resize(2);
  for (int i = 0; i < 130; ++i) m.statements[0].code.push_back(I(0x21, {1}));
  std::string err;
  EXPECT_FALSE(WriteModule(m, &err));
  EXPECT_NE(err.find("255"), std::string::npos);
}

TEST(Modules, TheReaderRefusesDamagedModules) {
  Module m = Sample();
  const Bytes good = *WriteModule(m, nullptr);
  LayOutModule(m);
  const std::size_t code = U32(good, 0x08);
  const std::size_t s3 = m.statements[2].offset;  // the procedure start with its end offset
  const std::size_t callAt = m.statements[m.statements.size() - 2].offset;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"magic", [](Bytes& b) { b[1] = 0; }},
      {"short", [](Bytes& b) { b.resize(0x30); }},
      {"truncated", [](Bytes& b) { b.pop_back(); }},
      {"code size", [](Bytes& b) { b[0x0C] += 1; }},
      {"symbol table offset", [](Bytes& b) { b[0x10] = 0x47; }},
      {"symbol hash", [](Bytes& b) { b[0x46] ^= 1; }},
      {"symbol count", [](Bytes& b) { b[0x18] += 1; }},
      {"string count", [](Bytes& b) { b[0x24] += 1; }},
      {"string table size", [](Bytes& b) { b[0x20] += 1; }},
      {"statement count", [](Bytes& b) { b[0x32] += 1; }},
      {"index offset", [](Bytes& b) { b[0x28] += 1; }},
      {"slot count", [](Bytes& b) { b[0x2C] += 1; }},
      {"ident count", [](Bytes& b) { b[0x41] = 3; }},
      {"code start", [=](Bytes& b) { b[code] = 1; }},
      {"frame byte", [=](Bytes& b) { b[code + 1] = 5; }},
      {"statement number", [=](Bytes& b) { b[code + 2] = 9; }},
      {"statement length", [=](Bytes& b) { b[code + 6] = 200; }},
      {"statement table code offset", [=](Bytes& b) { b[U32(b, 0x36) + 12] += 1; }},
      {"end offset no statement", [=](Bytes& b) { b[s3 + 6 + 7] += 1; }},
      {"symbol number", [=](Bytes& b) { b[callAt + 7] = 99; }},
      {"string offset", [=](Bytes& b) { b[code + 1 + 6 + 2] += 1; }},
      {"unknown instruction", [=](Bytes& b) { b[code + 1 + 6] = 0x01; }},
  };
  std::string err;
  ASSERT_TRUE(ReadModule(good, &err)) << err;
  for (auto& c : cases) {
    Bytes b = good;
    c.damage(b);
    err.clear();
    EXPECT_FALSE(ReadModule(b, &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
}

TEST(ProgramModules, AllThirtySixCompileAndReadBack) {
  const auto names = ModuleNames();
  EXPECT_EQ(names.size(), 36u);
  EXPECT_EQ(names.front(), "kvp32");
  for (const auto& n : names) {
    std::string err;
    auto b = CompileProgramModule(n, &err);
    ASSERT_TRUE(b) << n << ": " << err;
    auto m = ReadModule(*b, &err);
    ASSERT_TRUE(m) << n << ": " << err;
  }
  EXPECT_FALSE(CompileProgramModule("nosuch"));
  auto calculator = BuildProgramModule("Cmc1");
  ASSERT_TRUE(calculator);
  EXPECT_NE(calculator->FindSymbol("Makecmc"), 0);
}

}  // namespace
}  // namespace kv
