#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes.
namespace AtomicFile {

// Writes a temporary file beside 'path', flushes and syncs it, renames it over 'path' and
// syncs the folder: after a crash the file holds either all of the old or all of the new
// contents. 'stopBeforeRename' is the test seam for a crash at the worst moment: the
// temporary file is written and synced, the rename never happens, and false is returned.
bool Write(const std::string& path, std::string_view contents, bool stopBeforeRename = false);

// False when the file does not exist or cannot be read.
bool Read(const std::string& path, std::string& contents);

} // namespace AtomicFile
} // namespace engine
