/*
 * Maps plain file names to files under one root folder and hands the work to AtomicFile,
 * std::filesystem or an append stream. Each operation on a name checks it first, because the path
 * join checks nothing. The constructor settles the root once; if that fails it logs and leaves
 * usable_ false, which the other methods do not consult.
 */
#include "platform/storage/DataFolder.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SafeFileName.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
// No backup asked for is fine.
bool IsSafeBackupName(std::string_view name) { return name.empty() || IsSafeFileName(name); }
} // namespace

DataFolder::DataFolder(std::string root) : root_(root.empty() ? DefaultRoot() : std::move(root))
{
    std::error_code error;
    fs::create_directories(root_, error);
    // create_directories also returns false for a folder that already exists, so the outcome is
    // read from is_directory.
    usable_ = fs::is_directory(root_, error);
    if (!usable_)
        Debug::LogError("The data folder '" + root_ + "' could not be made");
}

std::string DataFolder::DefaultRoot()
{
    // Relative values of XDG_DATA_HOME are to be ignored, as the base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "slowfire").string();
    const char* home = std::getenv("HOME");
    // Without HOME the folder lies under the working directory.
    return (fs::path(home ? home : ".") / ".local/share/slowfire").string();
}

std::string DataFolder::RootFromArguments(int argc, const char* const* argv)
{
    constexpr std::string_view kOption = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kOption && i + 1 < argc)
            return argv[i + 1];
        // The length test must come before the index. In "--data-dir=/tmp/a" the '=' is at index
        // 10 and the path starts at 11; "--data-dirs=x" is passed over. A final "--data-dir"
        // without a value matches neither form.
        if (argument.starts_with(kOption) && argument.size() > kOption.size() && argument[kOption.size()] == '=')
            return std::string(argument.substr(kOption.size() + 1));
    }
    return DefaultRoot();
}

// An absolute name would replace root_ in this join, so callers check the name beforehand.
std::string DataFolder::PathOf(std::string_view name) const { return (fs::path(root_) / name).string(); }

// Joining an empty name would give the folder's own path instead of no path.
std::string DataFolder::OptionalPathOf(std::string_view name) const { return name.empty() ? std::string() : PathOf(name); }

bool DataFolder::Exists(std::string_view name) const
{
    std::error_code error;
    return IsSafeFileName(name) && fs::is_regular_file(PathOf(name), error);
}

bool DataFolder::Read(std::string_view name, std::string& contents) const
{
    return IsSafeFileName(name) && AtomicFile::Read(PathOf(name), contents);
}

bool DataFolder::Write(std::string_view name, std::string_view contents, std::string_view backupName)
{
    // Both names are checked before the disk is touched, so a refused backup name leaves the
    // target as it was.
    if (!IsSafeFileName(name) || !IsSafeBackupName(backupName))
        return false;
    return AtomicFile::Write(PathOf(name), contents, {OptionalPathOf(backupName), crashBeforeRename_});
}

bool DataFolder::Append(std::string_view name, std::string_view text)
{
    if (!IsSafeFileName(name))
        return false;
    std::ofstream file(PathOf(name), std::ios::binary | std::ios::app);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.flush();
    // A failed open turns the write and flush into no-ops and leaves the stream failed, so one
    // test after the flush covers all three.
    if (!file) {
        Debug::LogError("Could not append to '" + PathOf(name) + "'");
        return false;
    }
    return true;
}

bool DataFolder::WriteQuietly(std::string_view name, std::string_view contents, std::string_view backupName,
                              std::string& fault) const
{
    // Asks for the reason directly, since IsSafeFileName would log.
    const char* refused = UnsafeFileNameReason(name);
    if (!refused && !backupName.empty())
        refused = UnsafeFileNameReason(backupName);
    if (refused) {
        fault = std::string("refused the file name: ") + refused;
        return false;
    }
    return AtomicFile::WriteQuietly(PathOf(name), contents, {OptionalPathOf(backupName), crashBeforeRename_}, fault);
}

bool DataFolder::Move(std::string_view from, std::string_view to, std::string_view backupName)
{
    if (!IsSafeFileName(from) || !IsSafeFileName(to) || !IsSafeBackupName(backupName))
        return false;
    std::string fault;
    if (AtomicFile::Move(PathOf(from), PathOf(to), OptionalPathOf(backupName), fault))
        return true;
    Debug::LogError("Could not move '" + std::string(from) + "' to '" + std::string(to) + "': " + fault);
    return false;
}

bool DataFolder::Delete(std::string_view name)
{
    if (!IsSafeFileName(name))
        return false;
    std::error_code error;
    fs::remove(PathOf(name), error);
    // Deleting a missing file succeeds: absence decides, not what remove returned.
    return !fs::exists(PathOf(name), error);
}

} // namespace engine
