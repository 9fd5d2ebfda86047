#pragma once
// Where the files shipped with the program are found: pictures, help pages
// and the readme texts. Customer pictures are full paths and used as they are.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kv {

// Folders searched for shipped files of a kind ("pictures", "help"), in order.
std::vector<std::string> ShippedFolders(Platform& P, const std::string& kind);

// Full path of a shipped file, or "" when it is nowhere.
std::string FindShippedFile(Platform& P, const std::string& kind, const std::string& name);

// Full path of a picture by name ("kv64x64.bmp", or a customer picture's path).
// Windows ask WindowPicture, which tries the package first.
std::string PictureFile(Platform& P, const std::string& name);

}  // namespace kv
