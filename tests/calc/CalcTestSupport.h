#pragma once
#include <string>
#include <vector>

#include "core/State.h"
#include "platform/ScriptedPlatform.h"

namespace kv::test {

// The regions every calculator test runs in.
const std::vector<std::string>& AllLocales();

// A state whose regional values are those start-up sets for the locale.
KvState StateFor(const std::string& locale);

}  // namespace kv::test
