// Opens any bytes as a data file, the way the Open command does, under each
// regional setting; a file that opens is saved again.
#include "schedule/DataFile.h"
#include "schedule/Schedule.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  KvState S;
  ScriptedPlatform P;
  fuzz::StartUp(S, P, fuzz::LocaleFor(data[0]));
  fuzz::MemoryFile file(data + 1, size - 1);
  ScheduleSession session{S, P, {}};
  if (OpenDataFile(session, file.Path())) {
    S.sched.FileName1 = fuzz::ScratchFolder() + "saved.kvp";
    SaveProc(session);
  }
  return 0;
}
