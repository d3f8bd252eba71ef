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

bool WriteAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool Refuse(const std::string& path, const char* step)
{
    Debug::LogError("Could not write '" + path + "': " + step + " failed (" + std::strerror(errno) + ")");
    return false;
}

} // namespace

bool Write(const std::string& path, std::string_view contents, bool stopBeforeRename)
{
    const fs::path target(path);
    // One fixed temporary name per file: a leftover from a crash is simply replaced.
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Refuse(path, "open");
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return Refuse(path, "write");
    }
    if (stopBeforeRename)
        return false;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return Refuse(path, "rename");
    }
    SyncFolder(target.parent_path());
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
    if (in.bad())
        return false;
    contents = text.str();
    return true;
}

} // namespace AtomicFile
} // namespace engine
