// Opens any bytes as a data file, the way the Open command does, under each
// regional setting. Whatever opens must be a schedule the engine could have
// calculated; saved again, it must open to the same rows.
#include <cstdlib>

#include "schedule/DataFile.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleChecks.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  KvState S;
  ScriptedPlatform P;
  const char* locale = fuzz::LocaleFor(data[0]);
  fuzz::StartUp(S, P, locale);
  fuzz::MemoryFile file(data + 1, size - 1);
  ScheduleSession session{S, P, {}};
  if (!OpenDataFile(session, file.Path()).accepted()) return 0;
  if (!ScheduleFault(S).empty()) std::abort();
  S.sched.FileName1 = fuzz::ScratchFolder() + "saved.kvp";
  if (!SaveProc(session).accepted()) return 0;
  KvState again;
  ScriptedPlatform P2;
  fuzz::StartUp(again, P2, locale);
  ScheduleSession reopened{again, P2, {}};
  if (!OpenDataFile(reopened, S.sched.FileName1).accepted() || !(again.sched.Rows() == S.sched.Rows())) std::abort();
  return 0;
}
