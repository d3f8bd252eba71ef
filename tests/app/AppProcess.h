#pragma once
#include <string>
#include <vector>

namespace app_testing {

// One run of the slowfire executable: its exit code and what it printed.
struct AppRun {
    int exitCode = -1;
    std::string output; // stdout
    std::string errors; // stderr

    // The last line that starts with '{': the run's JSON summary.
    std::string JsonLine() const;
};

// Runs slowfire with 'arguments', its environment changed by 'environment' entries
// ("NAME=value" sets, "NAME=" with nothing after it removes), in 'workingFolder' when one is
// given, and waits for it.
AppRun RunSlowfire(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                   const std::string& workingFolder = {});
// The same with another copy of the executable, as `cmake --install` would place one.
AppRun RunInstalledSlowfire(const std::string& executable, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment = {}, const std::string& workingFolder = {});

} // namespace app_testing
