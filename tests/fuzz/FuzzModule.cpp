// Reads any bytes as a compiled module; a module that reads is listed, and
// must write back into one that reads again.
#include <cstdlib>

#include "package/Module.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto m = ReadModule(Bytes(data, data + size), nullptr);
  if (!m) return 0;
  Disassemble(*m);
  if (const auto again = WriteModule(*m, nullptr)) {
    if (!ReadModule(*again, nullptr)) std::abort();
  }
  return 0;
}
