#pragma once
// The compiled module container: header, symbol table, string table,
// statement table and index, identification block, and the code as framed
// statements of stack-machine instructions. Offsets count from the start of
// the module.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "package/ByteIO.h"

namespace kv {

constexpr std::size_t kModuleHeaderSize = 0x46;
extern const std::uint8_t kModuleMagic[8];

// Operation codes of the instruction set.
enum Op : std::uint8_t {
  kOpEndProgram = 0x17,
  kOpErrorTrap = 0x18,
  kOpRunModule = 0x1B,
  kOpPushConst = 0x20,
  kOpPushSmall = 0x21,
  kOpPushRef = 0x22,
  kOpPushVar = 0x23,
  kOpPushVarAlt = 0x24,
  kOpPushTemp = 0x25,
  kOpPushElem = 0x26,
  kOpOptionalArg = 0x29,
  kOpPushDescriptor = 0x2E,
  kOpPopVar = 0x30,
  kOpPopTemp = 0x31,
  kOpPopElem = 0x32,
  kOpPopField = 0x34,
  kOpDiscard = 0x36,
  kOpIndex = 0x40,
  kOpCaseEnd = 0x49,
  kOpAdd = 0x50,
  kOpForStep = 0x51,
  kOpSub = 0x53,
  kOpMul = 0x54,
  kOpDiv = 0x55,
  kOpMod = 0x57,
  kOpPow = 0x58,
  kOpNeg = 0x59,
  kOpUnit = 0x5A,
  kOpAnd = 0x60,
  kOpOr = 0x61,
  kOpRuntimeCall = 0x70,
  kOpCallFunc = 0x72,
  kOpCallProc = 0x73,
  kOpEndProc = 0x74,
  kOpEndFunc = 0x75,
  kOpFuncStart = 0x76,
  kOpProcStart = 0x77,
  kOpLocal = 0x82,
  kOpDeclareExternal = 0x85,
  kOpEraseArray = 0x86,
  kOpLess = 0x90,
  kOpGreater = 0x91,
  kOpEqual = 0x92,
  kOpGreaterEq = 0x93,
  kOpLessEq = 0x94,
  kOpNotEqual = 0x95,
  kOpJump = 0xA0,
  kOpJumpIfFalse = 0xA1,
  kOpJumpIfTrue = 0xA2,
  kOpSelect = 0xA4,
  // Occur in compiled code; their effect belongs to the runtime.
  kOp14 = 0x14,
  kOp38 = 0x38,
  kOp89 = 0x89,
};

// Types of constants (instruction 0x20) and of locals (0x82).
enum ConstType : std::uint8_t {
  kConstI16 = 0x02,
  kConstI32 = 0x03,
  kConstF32 = 0x04,
  kConstF64 = 0x08,
  kConstString = 0x0A
};
constexpr std::uint8_t kLocalSized = 0x0B;
// Layout units of instruction 0x5A.
enum LayoutUnit : std::uint16_t { kUnitInches = 0x167, kUnitPercent = 0x169, kUnitPixels = 0x16A };

// A parameter of a procedure or function start: 0x80 or 0x81, symbol, position.
struct Param {
  std::uint8_t mode = 0x80;
  std::uint16_t sym = 0;
  std::uint8_t position = 0;
  bool operator==(const Param&) const = default;
};

// One instruction. `args` holds the fixed operands in stored order (signed
// operands sign-extended); the variable parts are held apart.
struct Instruction {
  std::uint8_t op = 0;
  std::vector<std::int64_t> args;
  double real = 0;                     // a float constant (0x20 types 0x04 and 0x08)
  std::vector<Param> params;           // 0x76 / 0x77
  std::vector<std::uint8_t> argTypes;  // 0x85
  bool moduleEnd = false;              // 0x74 / 0x75 followed by 0x02

  bool operator==(const Instruction&) const = default;
};

// An instruction with plain whole-number arguments.
inline Instruction MakeInstruction(std::uint8_t op, std::vector<std::int64_t> args = {}) {
  Instruction in;
  in.op = op;
  in.args = std::move(args);
  return in;
}

// True when the code is one of the instruction table.
bool IsKnownOp(std::uint8_t op);
// Short mnemonic of an operation code ("CALLPROC"), or "?".
const char* OpName(std::uint8_t op);

// Appends the encoding; false (with a reason) when the operands do not fit
// the instruction's layout.
bool EncodeInstruction(const Instruction& in, Bytes& out, std::string* err = nullptr);
// Decodes one instruction at r's position (within r's range).
std::optional<Instruction> DecodeInstruction(ByteReader& r, std::string* err = nullptr);
std::size_t EncodedSize(const Instruction& in);

// Hash of a symbol name: h = h * 3 + (b AND 0xDF) for each byte, modulo 2^32.
std::uint32_t SymbolHash(const std::string& name);

struct StatementSlot {
  std::uint32_t line = 0;
  std::uint32_t charOffset = 0;
  std::uint16_t length = 0;
  std::uint32_t codeOffset = 0;  // module offset of the statement's 0x04 byte
};

struct Statement {
  std::uint32_t number = 0;
  std::uint32_t offset = 0;  // module offset of the 0x04 byte
  std::vector<Instruction> code;
  std::vector<std::uint32_t> codeOffsets;  // module offset of each instruction (filled by the reader)
};

struct Module {
  std::vector<std::string> symbols;  // symbol n is symbols[n - 1]
  std::vector<std::string> strings;
  std::vector<std::uint32_t> stringOffsets;   // module offset of each literal's length word
  std::vector<StatementSlot> statementTable;  // one per statement
  Bytes statementIndex;                       // stored as produced; a multiple of 16 bytes
  bool errorTrap = false;
  std::vector<std::string> ident{"QT-Velox 2.0", "QTBL3DB1.DLL"};
  std::vector<Statement> statements;
  std::uint32_t codeOffset = 0;

  // 1-based symbol number of a name (letter case ignored), 0 when absent.
  std::uint16_t FindSymbol(const std::string& name) const;
  const std::string& SymbolName(std::uint16_t sym) const;
  // The literal whose length word is at this offset, or nullptr.
  const std::string* StringAt(std::uint32_t offset) const;
};

// Fills stringOffsets, codeOffset, statement offsets and slot code offsets of
// a module whose tables and code are final except for offsets. Offsets do not
// change the size of any instruction, so a builder may lay out once with
// placeholders, patch operands, and lay out again.
void LayOutModule(Module& m);

// Writes the module. Refuses a statement longer than 255 bytes (except the
// last), symbol names of 0 or more than 255 bytes, more than 65535 symbols or
// literals longer than 65535 bytes.
std::optional<Bytes> WriteModule(const Module& m, std::string* err);

// Reads and validates a module: every offset, size and count against the
// data, symbol hashes, statement numbering and framing, every instruction,
// and that symbol numbers, literal offsets and code offsets refer to
// something that exists.
std::optional<Module> ReadModule(const Bytes& data, std::string* err);

// Readable listing of a module.
std::string Disassemble(const Module& m);

}  // namespace kv
