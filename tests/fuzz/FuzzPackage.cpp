// Reads any bytes as a program file with its package, then every module and
// picture it holds.
#include "package/Module.h"
#include "package/Package.h"
#include "package/PictureStore.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PackageReader reader;
  if (!reader.Parse(Bytes(data, data + size))) return 0;
  for (const PackageEntry& e : reader.entries()) {
    const Bytes bytes = reader.Data(e);
    if (e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".bmp") == 0) BitmapDecodable(bytes);
    else ReadModule(bytes, nullptr);
  }
  reader.Find("kvp32");
  return 0;
}
