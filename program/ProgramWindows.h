#pragma once
// The windows of every part of the program, installed into the running
// program before it starts. The shell installs its own menus and windows;
// each part with windows adds its installer here.

namespace kv {

class KvApplication;

void InstallProgramWindows(KvApplication& app);

}  // namespace kv
