#pragma once
#include <cstddef>
#include <string>

namespace kv {

// Writes `bytes` to `path` so that the file is at every moment either the
// whole old file or the whole new one:
// - the new contents go to an unnamed file (or, where the filesystem cannot
//   make one, a hidden temporary file) in the target's folder, are flushed to
//   disk and then renamed over the target;
// - a path that is a symbolic link saves to the file the link points to, and
//   the link stays;
// - a folder, device, pipe or socket at the path is refused and nothing is
//   written; so is an empty file name, and a file without write permission
//   (by its mode bits, whoever runs the program, or for this process);
// - temporary files left by a save that was killed are removed by the next
//   save of the same file.
// On failure returns false and says why in `error`.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

// Reads a whole file of at most `maxBytes`. False (with a reason) when the
// file cannot be read or is larger.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes, std::string* error);

// The file a save of `path` writes: `path` itself, or where its symbolic
// links finally point. False (with a reason) for links that loop or lead
// nowhere usable.
bool ResolveSaveTarget(const std::string& path, std::string& target, std::string* error);

// True when `name` (without folder) is a temporary file that a save of the
// file `target` may leave while it runs.
bool IsSaveTemporaryOf(const std::string& name, const std::string& target);

// Makes saves use named temporary files even where unnamed ones work, so that
// both ways can be tested on one machine.
void UseNamedTemporaryFilesOnly(bool on);

}  // namespace kv
