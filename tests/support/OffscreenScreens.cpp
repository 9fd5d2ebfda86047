#include "tests/support/OffscreenScreens.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace kv::test {

std::string UseOffscreenScreens(const std::vector<ScreenSpec>& screens) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kv-screens-" + std::to_string(getpid()) + ".json")).string();
  std::ofstream out(path);
  out << R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, "screens": [)";
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const ScreenSpec& s = screens[i];
    out << (i ? ", " : "") << R"({"name": "screen)" << i << R"(", "x": )" << s.x << R"(, "y": )" << s.y
        << R"(, "width": )" << s.width << R"(, "height": )" << s.height
        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})";
  }
  out << "]}\n";
  out.close();
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
  return path;
}

}  // namespace kv::test
