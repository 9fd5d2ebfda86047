#pragma once
#include <string>

namespace kv {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`: the old file stays intact unless the new one is
// complete. On failure returns false and says why in `error`.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

// Reads a whole file of at most `maxBytes`. False (with a reason) when the
// file cannot be read or is larger.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes, std::string* error);

}  // namespace kv
