#pragma once
#include <atomic>
#include <string>
#include <string_view>

namespace engine {

// The application's persistent data folder: save files, the settings store, the retention
// files. Files are addressed by plain name; a name that could leave the folder is refused
// (logged, no effect). Every write is atomic (see AtomicFile).
class DataFolder {
public:
    // Uses 'root' (made if missing); empty means DefaultRoot().
    explicit DataFolder(std::string root = {});

    // $XDG_DATA_HOME/slowfire when that is an absolute path, else ~/.local/share/slowfire.
    static std::string DefaultRoot();
    // The folder a command line names with "--data-dir PATH" or "--data-dir=PATH", else
    // DefaultRoot().
    static std::string RootFromArguments(int argc, const char* const* argv);

    const std::string& root() const { return root_; }
    // False when the folder could not be made.
    bool usable() const { return usable_; }

    bool Exists(std::string_view name) const;
    // False when the name is refused or the file is missing or unreadable.
    bool Read(std::string_view name, std::string& contents) const;
    // With 'backupName', the file this replaces is kept under that name.
    bool Write(std::string_view name, std::string_view contents, std::string_view backupName = {});
    // Write for a writer off the main thread: logs nothing, says in 'fault' what failed.
    bool WriteQuietly(std::string_view name, std::string_view contents, std::string_view backupName,
                      std::string& fault) const;
    // Renames 'from' over 'to' in one step, keeping the replaced file as 'backupName' when
    // given; false (logged) when nothing moved.
    bool Move(std::string_view from, std::string_view to, std::string_view backupName = {});
    // Adds 'text' at the end of the file (made when missing) and flushes it: for logs that
    // only grow, where a crash costs at most the line being written. False (logged) on a fault.
    bool Append(std::string_view name, std::string_view text);
    // True when the file is gone afterwards.
    bool Delete(std::string_view name);

    // Test seam: from now on writes stop as a crash before the rename would (see AtomicFile).
    void SimulateCrashBeforeRename(bool crash) { crashBeforeRename_ = crash; }

private:
    std::string PathOf(std::string_view name) const;
    // The path of an optional second name; empty stays empty.
    std::string OptionalPathOf(std::string_view name) const;

    std::string root_;
    bool usable_ = false;
    std::atomic<bool> crashBeforeRename_ = false; // read by background writers
};

} // namespace engine
