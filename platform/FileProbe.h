#pragma once
// What lies at a path that is about to be read, found without opening it, so
// that a named pipe cannot block the reader.

#include <string>

namespace kv {

enum class FileProbe {
  Missing,   // nothing there (nor a link): a file never made
  Readable,  // an ordinary file whose permissions allow reading it
  Unusable,  // a folder, pipe, device, socket, dangling link, or a file
             // whose mode grants no reading (checked from the bits even
             // when the program runs as root)
};

// Probes `path`; for Unusable, `why` says what is there.
FileProbe ProbeFileForReading(const std::string& path, std::string* why);

}  // namespace kv
