#pragma once
// Codes and flags as the data file and kv.cfg keep them: the numbers they
// stand for, so that the files keep their bytes whatever type holds them.

#include "core/Codes.h"
#include "platform/VariableFile.h"

namespace kv {

template <typename Code>
NumberView StoredCode(Code& code) {
  return {[&code] { return static_cast<double>(ToCode(code)); }, [&code](double v) { code = CodeFromNumber<Code>(v); }};
}

// 1 for true, 0 for false; any other stored number reads as true.
inline NumberView StoredFlag(bool& flag) {
  return {[&flag] { return flag ? 1.0 : 0.0; }, [&flag](double v) { flag = v != 0; }};
}

}  // namespace kv
