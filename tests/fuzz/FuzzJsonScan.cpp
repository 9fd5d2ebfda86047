// Reads any bytes with both JSON readers: the program's own and nlohmann's.
// They must accept or refuse alike and report the same events.
#include <cstdlib>

#include "tests/support/JsonEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const kv::test::JsonRun a = kv::test::WithNlohmann(text), b = kv::test::WithScanner(text);
  if (a.accepted != b.accepted || a.events != b.events) std::abort();
  return 0;
}
