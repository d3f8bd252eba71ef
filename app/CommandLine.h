#pragma once
#include "AppOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace slowfire {

// The options of the slowfire executable.
class CommandLine {
public:
    // False with 'error' set when an option is unknown or its value is missing or bad.
    static bool Parse(const std::vector<std::string_view>& arguments, AppOptions& options, std::string& error);
    // False with 'error' set when the data folder or the screenshot file cannot be written,
    // so a run never plays on towards a result it cannot keep. Makes the data folder.
    static bool CheckPaths(const AppOptions& options, std::string& error);
    static const char* HelpText();
};

} // namespace slowfire
