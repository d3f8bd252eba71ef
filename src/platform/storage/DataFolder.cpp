#include "platform/storage/DataFolder.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SafeFileName.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

DataFolder::DataFolder(std::string root) : root_(root.empty() ? DefaultRoot() : std::move(root))
{
    std::error_code error;
    fs::create_directories(root_, error);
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
    return (fs::path(home ? home : ".") / ".local/share/slowfire").string();
}

std::string DataFolder::RootFromArguments(int argc, const char* const* argv)
{
    constexpr std::string_view kOption = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kOption && i + 1 < argc)
            return argv[i + 1];
        if (argument.starts_with(kOption) && argument.size() > kOption.size() && argument[kOption.size()] == '=')
            return std::string(argument.substr(kOption.size() + 1));
    }
    return DefaultRoot();
}

std::string DataFolder::PathOf(std::string_view name) const { return (fs::path(root_) / name).string(); }

bool DataFolder::Exists(std::string_view name) const
{
    std::error_code error;
    return IsSafeFileName(name) && fs::is_regular_file(PathOf(name), error);
}

bool DataFolder::Read(std::string_view name, std::string& contents) const
{
    return IsSafeFileName(name) && AtomicFile::Read(PathOf(name), contents);
}

bool DataFolder::Write(std::string_view name, std::string_view contents)
{
    return IsSafeFileName(name) && AtomicFile::Write(PathOf(name), contents, crashBeforeRename_);
}

bool DataFolder::Delete(std::string_view name)
{
    if (!IsSafeFileName(name))
        return false;
    std::error_code error;
    fs::remove(PathOf(name), error);
    return !fs::exists(PathOf(name), error);
}

} // namespace engine
