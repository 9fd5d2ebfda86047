#pragma once
// Cutting paths apart. A backslash and a "/" both separate folders.

#include <string>

namespace kv {

// The part after the last separator; a path without one comes back whole.
std::string JustTheFileName(const std::string& path);
// The path up to and including its second separator ("C:\WINDOWS\SYSTEM" -> "C:\WINDOWS\").
std::string GetWinDir(const std::string& path);
// The path up to and including its first separator ("C:\WINDOWS\SYSTEM" -> "C:\").
std::string GetRoot(const std::string& path);

}  // namespace kv
