#pragma once
#include <gtest/gtest.h>

#include "core/State.h"
#include "platform/ScriptedPlatform.h"
#include "shell/Config.h"
#include "shell/Startup.h"
#include "tests/support/TempDir.h"

namespace kv::test {

// A program state after InitializeVariables, with a scripted platform whose
// settings folder is a fresh temporary folder.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    P.configFolder = dir.path() + "/";
    P.dataFolder = dir.path() + "/data/";
    InitializeVariables(S);
  }
  std::string CfgPath() const { return dir.File("kv.cfg"); }
  std::vector<StoredVariable> ReadCfg() {
    std::vector<StoredVariable> v;
    std::string err;
    EXPECT_TRUE(ReadVariableFile(CfgPath(), v, &err)) << err;
    return v;
  }
  static double Num(const std::vector<StoredVariable>& v, const char* name) {
    const StoredVariable* s = FindStored(v, name);
    return s ? std::get<double>(s->value) : -12345;
  }

  TempDir dir;
  ScriptedPlatform P;
  KvState S;
};

}  // namespace kv::test
