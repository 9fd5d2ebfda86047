// Reads any bytes as the settings file at start-up and places the main
// window from what was read.
#include <fstream>

#include "shell/Config.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(fuzz::ScratchFolder() + "kv.cfg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  KvState S;
  ScriptedPlatform P;
  fuzz::StartUp(S, P, "en_US");
  P.configFolder = fuzz::ScratchFolder();
  InitialScreenParams(S, P);
  LoadConfig(S, P);
  PlaceMainWindow(S, P);
  return 0;
}
