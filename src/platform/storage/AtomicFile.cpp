/*
 * Replaces whole files by writing a temporary file beside the target, syncing it and renaming it
 * over the target. KeepBackup runs just before the rename, while the target still holds the old
 * contents. WriteQuietly does the work and reports through 'fault'; Write adds the logging, and
 * Move applies the same backup and rename to a file that already exists.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace AtomicFile {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStopped = "stopped before the rename";

// Reads errno, so nothing that may change it can come between the failing step and this call.
bool Fail(const char* step, std::string& fault)
{
    fault = std::string(step) + " failed (" + std::strerror(errno) + ")";
    return false;
}

// One fixed temporary name per file: a leftover from a crash is simply replaced.
fs::path TemporaryOf(const fs::path& target)
{
    // The same folder keeps the rename within one file system: "save/a.json" gives
    // "save/.a.json.tmp".
    return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

bool WriteAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
        // other 6. EINTR means none were taken, so the same bytes are offered again.
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Syncs the directory entry, so the rename itself survives a power loss. It is best effort: the
// new file is in place by then, and a failure here is not reported.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteSynced(const fs::path& file, std::string_view contents, std::string& fault)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail("open", fault);
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // close and unlink may change errno, so the write's own error is saved here and put back for
    // Fail.
    const int error = errno;
    ::close(fd);
    if (written)
        return true;
    ::unlink(file.c_str());
    errno = error;
    return Fail("write", fault);
}

// Gives the file at 'target' the second name 'backup' before 'target' is replaced, so the
// old contents survive without a moment where neither name holds them.
bool KeepBackup(const fs::path& target, const fs::path& backup, std::string& fault)
{
    std::error_code error;
    // No backup wanted, or no file to back up, counts as success.
    if (backup.empty() || !fs::is_regular_file(target, error))
        return true;
    // link refuses a name that exists, so it cannot replace an older backup directly. The link is
    // made under a temporary name, cleared of leftovers first, and then renamed over the backup.
    const fs::path staged = TemporaryOf(backup);
    ::unlink(staged.c_str());
    if (::link(target.c_str(), staged.c_str()) != 0) {
        std::string old;
        if (!Read(target.string(), old))
            return Fail("backup read", fault);
        // Without hard links the contents are copied. The empty options ask for no backup of the
        // backup, so this call does not recurse further.
        return WriteQuietly(backup.string(), old, {}, fault);
    }
    const bool renamed = ::rename(staged.c_str(), backup.c_str()) == 0;
    const int renameError = errno;
    // Still there when the backup already was this very file.
    ::unlink(staged.c_str());
    errno = renameError;
    return renamed || Fail("backup rename", fault);
}

} // namespace

bool WriteQuietly(const std::string& path, std::string_view contents, const Options& options, std::string& fault)
{
    const fs::path target(path);
    const fs::path temporary = TemporaryOf(target);
    if (!WriteSynced(temporary, contents, fault))
        return false;
    if (options.stopBeforeRename) {
        // The temporary file is left in place, as a crash at this point would leave it.
        fault = kStopped;
        return false;
    }
    if (!KeepBackup(target, options.backupPath, fault)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Called before unlink so that errno is still the one from rename.
        Fail("rename", fault);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool Write(const std::string& path, std::string_view contents, const Options& options)
{
    std::string fault;
    if (WriteQuietly(path, contents, options, fault))
        return true;
    if (!options.stopBeforeRename)
        Debug::LogError("Could not write '" + path + "': " + fault);
    return false;
}

bool Move(const std::string& from, const std::string& to, const std::string& backupPath, std::string& fault)
{
    std::error_code error;
    if (!fs::is_regular_file(from, error)) {
        fault = "there is no file to move";
        return false;
    }
    // If the rename below fails, 'to' is still in place and the backup is a second name or a copy
    // of it.
    if (!KeepBackup(to, backupPath, fault))
        return false;
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Fail("rename", fault);
    SyncFolder(fs::path(to).parent_path());
    return true;
}

bool Read(const std::string& path, std::string& contents)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets a fail bit on 'text' but not the bad bit on 'in', so it reads
    // successfully as an empty string.
    if (in.bad())
        return false;
    // Assigned only on success; a failed read leaves the caller's string as it was.
    contents = text.str();
    return true;
}

} // namespace AtomicFile
} // namespace engine
