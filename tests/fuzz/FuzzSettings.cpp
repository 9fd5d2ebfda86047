// Reads any bytes as the settings file at start-up and places the main
// window from what was read.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "shell/Config.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kv;

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string t = "/tmp/kvfuzz-settings-XXXXXX";
    if (!mkdtemp(t.data())) std::abort();
    return t + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(Folder() + "kv.cfg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  KvState S;
  ScriptedPlatform P;
  fuzz::StartUp(S, P, "en_US");
  P.configFolder = Folder();
  InitialScreenParams(S, P);
  LoadConfig(S, P);
  PlaceMainWindow(S, P);
  return 0;
}
