#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes.
namespace AtomicFile {

struct Options {
    // When set, the file being replaced stays under this path (a second name for it, or a
    // copy where the folder has no hard links); a missing file leaves the backup as it was.
    std::string backupPath;
    // Test seam for a crash at the worst moment: the temporary file is written and synced,
    // nothing is renamed, and the write reports failure.
    bool stopBeforeRename = false;
};

// Writes a temporary file beside 'path', flushes and syncs it, keeps the backup, renames the
// temporary file over 'path' and syncs the folder: after a crash the file holds either all of
// the old or all of the new contents. False (logged, apart from the seam's stop) on failure.
bool Write(const std::string& path, std::string_view contents, const Options& options = {});
// Write that logs nothing and says in 'fault' which step failed and why: for writers off the
// main thread, which must not use the log.
bool WriteQuietly(const std::string& path, std::string_view contents, const Options& options, std::string& fault);

// Renames 'from' over 'to' in one step (no moment without a 'to'), keeping the replaced file
// as 'backupPath' when that is set. False, with 'fault', when nothing moved.
bool Move(const std::string& from, const std::string& to, const std::string& backupPath, std::string& fault);

// False when the file does not exist or cannot be read.
bool Read(const std::string& path, std::string& contents);

} // namespace AtomicFile
} // namespace engine
