/*
 * Turns the command line into an AppOptions in two steps: Parse reads the options and checks them
 * against each other, then CheckPaths tries the paths on disk. Parse runs an ArgumentReader over
 * the arguments, and ReadOption takes each option's value from that same reader. Both steps stop
 * at the first fault with one message in the error string. CheckPaths wants the options of a
 * successful Parse, where the default data folder is filled in.
 */
#include "CommandLine.h"

#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace slowfire {
namespace {

constexpr int kMinimumWindowSide = 64;
constexpr int kMaximumWindowSide = 8192;

// The whole text must be used up, and from_chars skips no blanks and takes no leading plus: "60"
// passes, while "", " 60" and "60s" fail. So does a number too large for T.
template <class T>
bool ParseNumber(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [last, fault] = std::from_chars(text.data(), end, value);
    return fault == std::errc() && last == end;
}

// "1280x720"
bool ParseSize(std::string_view text, int& width, int& height)
{
    // For "1280x720" the cross is at 4, which leaves "1280" and "720". A second cross stays in the
    // height's text and makes that fail.
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, cross), w) || !ParseNumber(text.substr(cross + 1), h))
        return false;
    if (w < kMinimumWindowSide || h < kMinimumWindowSide || w > kMaximumWindowSide || h > kMaximumWindowSide)
        return false;
    width = w;
    height = h;
    return true;
}

// "0.95,0.08,30": a tap near the top-right corner on frame 30.
bool ParseTap(std::string_view text, ScriptedTap& tap)
{
    // In "0.95,0.08,30" the commas are at 4 and 9, so y is the 4 characters from 5. Without a
    // first comma, second becomes npos too, and one test covers both cases.
    const size_t first = text.find(',');
    const size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos)
        return false;
    ScriptedTap parsed;
    if (!ParseNumber(text.substr(0, first), parsed.x) || !ParseNumber(text.substr(first + 1, second - first - 1), parsed.y) ||
        !ParseNumber(text.substr(second + 1), parsed.frame))
        return false;
    if (parsed.x < 0.0f || parsed.x > 1.0f || parsed.y < 0.0f || parsed.y > 1.0f || parsed.frame < 1)
        return false;
    tap = parsed;
    return true;
}

// Walks the arguments once, handing out options and values from one shared index. It keeps
// references to the list and the error string and gives out views into the arguments, so all of
// these must outlive it.
class ArgumentReader {
public:
    ArgumentReader(const std::vector<std::string_view>& arguments, std::string& error)
        : arguments_(arguments), error_(error)
    {
    }

    // The next option; "--seed=4" comes as "--seed" with "4" as its value.
    bool Next(std::string_view& option)
    {
        if (index_ >= arguments_.size())
            return false;
        option = arguments_[index_++];
        inlineValue_ = {};
        hasInlineValue_ = false;
        // Only options with two dashes are split, at the first equals sign: "--data-dir=a=b" gives
        // "--data-dir" and "a=b".
        if (const size_t equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
            inlineValue_ = option.substr(equals + 1);
            hasInlineValue_ = true;
            option = option.substr(0, equals);
        }
        return true;
    }
    // The value of 'option'; false with the error set when there is none.
    bool Value(std::string_view option, std::string_view& value)
    {
        if (hasInlineValue_) {
            value = inlineValue_;
            hasInlineValue_ = false;
            return true;
        }
        if (index_ >= arguments_.size()) {
            error_ = std::string(option) + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: in "--autoplay --headless" the second
        // word becomes the value and then fails as a number.
        value = arguments_[index_++];
        return true;
    }
    // An inline value that no option took: "--headless=yes".
    bool HasUnreadValue() const { return hasInlineValue_; }
    bool Fail(std::string_view option, std::string_view value)
    {
        error_ = "bad value for " + std::string(option) + ": " + std::string(value);
        return false;
    }

private:
    const std::vector<std::string_view>& arguments_;
    std::string& error_;
    size_t index_ = 0;
    std::string_view inlineValue_;
    // Kept apart from the text because "--seed=" does have a value, an empty one, and must not
    // take the next argument instead.
    bool hasInlineValue_ = false;
};

// Handles one option and takes at most one value. When an option comes twice the later value wins,
// except that each --tap adds to the list. The plain switches never ask for a value, which leaves
// an inline one for Parse to refuse.
bool ReadOption(ArgumentReader& reader, std::string_view option, AppOptions& o, std::string& error)
{
    std::string_view value;
    if (option == "--help" || option == "-h") {
        o.help = true;
    } else if (option == "--headless") {
        o.headless = true;
    } else if (option == "--bench") {
        o.bench = true;
    } else if (option == "--autoplay") {
        if (!reader.Value(option, value))
            return false;
        // Written so that nan fails too.
        if (!ParseNumber(value, o.autoplaySeconds) || !(o.autoplaySeconds >= 0.0f && o.autoplaySeconds <= 1.0e6f))
            return reader.Fail(option, value);
    } else if (option == "--seed") {
        if (!reader.Value(option, value))
            return false;
        if (!ParseNumber(value, o.seed))
            return reader.Fail(option, value);
    } else if (option == "--frames") {
        if (!reader.Value(option, value))
            return false;
        if (!ParseNumber(value, o.frames) || o.frames < 1)
            return reader.Fail(option, value);
    } else if (option == "--size") {
        if (!reader.Value(option, value))
            return false;
        if (!ParseSize(value, o.width, o.height))
            return reader.Fail(option, value);
    } else if (option == "--tap") {
        ScriptedTap tap;
        if (!reader.Value(option, value))
            return false;
        if (!ParseTap(value, tap))
            return reader.Fail(option, value);
        o.taps.push_back(tap);
    } else if (option == "--data-dir" || option == "--screenshot" || option == "--analytics-url") {
        if (!reader.Value(option, value))
            return false;
        // An empty dataDir or screenshotPath means "not given" later on, so an empty value must
        // not get that far.
        if (value.empty())
            return reader.Fail(option, value);
        (option == "--data-dir" ? o.dataDir : option == "--screenshot" ? o.screenshotPath : o.analyticsUrl) = value;
    } else {
        error = "unknown option: " + std::string(option);
        return false;
    }
    return true;
}

} // namespace

bool CommandLine::Parse(const std::vector<std::string_view>& arguments, AppOptions& options, std::string& error)
{
    // Filled in apart from the caller's options, which change only when everything has passed.
    AppOptions parsed;
    ArgumentReader reader(arguments, error);
    std::string_view option;
    while (reader.Next(option)) {
        if (!ReadOption(reader, option, parsed, error))
            return false;
        // Has to come before the next call of Next, which clears the inline value: "--bench=1" is
        // caught here.
        if (reader.HasUnreadValue()) {
            error = std::string(option) + " takes no value";
            return false;
        }
    }
    // Rules between options wait until the loop is done, so "--headless --autoplay 60" and
    // "--autoplay 60 --headless" mean the same.
    if (parsed.headless && !parsed.autoplay()) {
        error = "--headless needs --autoplay SECONDS: nobody can play without a window";
        return false;
    }
    if (parsed.headless && (!parsed.screenshotPath.empty() || parsed.bench || !parsed.taps.empty())) {
        error = "--screenshot, --bench and --tap need a window, not --headless";
        return false;
    }
    // Puts the taps in frame order; the stable sort keeps taps on the same frame in the order they
    // were given.
    std::stable_sort(parsed.taps.begin(), parsed.taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.frame < b.frame; });
    if (parsed.dataDir.empty())
        parsed.dataDir = engine::DataFolder::DefaultRoot();
    options = parsed;
    return true;
}

namespace {

// A file made and removed again in 'folder': the only sure test that it takes writes.
bool FolderTakesFiles(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / ".slowfire-write-check";
    // The stream is a temporary that closes at the end of this statement, before the probe is
    // removed.
    const bool written = static_cast<bool>(std::ofstream(probe));
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return written;
}

bool CheckDataFolder(const std::string& folder, std::string& error)
{
    std::error_code failure;
    // A folder that exists already is no error here, and missing parents are made too. The test
    // below decides; failure only adds the system's reason to the message.
    std::filesystem::create_directories(folder, failure);
    if (!std::filesystem::is_directory(folder)) {
        error = "--data-dir " + folder + " is not a folder" + (failure ? ": " + failure.message() : std::string());
        return false;
    }
    if (!FolderTakesFiles(folder)) {
        error = "--data-dir " + folder + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

// Opened for appending, so an existing picture stays until the run replaces it; one made
// only for the check goes again.
bool CheckScreenshotFile(const std::string& path, std::string& error)
{
    // Asked before the file is opened, as opening it for appending creates it.
    const bool existed = std::filesystem::exists(path);
    if (!std::ofstream(path, std::ios::app)) {
        error = "--screenshot " + path + " cannot be written: " + std::strerror(errno);
        return false;
    }
    std::error_code ignored;
    if (!existed)
        std::filesystem::remove(path, ignored);
    return true;
}

} // namespace

// The folder check runs first and makes the folder, so a screenshot path directly inside a new
// data folder can pass the second check.
bool CommandLine::CheckPaths(const AppOptions& options, std::string& error)
{
    return CheckDataFolder(options.dataDir, error) &&
           (options.screenshotPath.empty() || CheckScreenshotFile(options.screenshotPath, error));
}

const char* CommandLine::HelpText()
{
    return "Usage: slowfire [options]\n"
           "\n"
           "Starts the game in a window. With no display, plays itself headless for 60\n"
           "simulated seconds instead.\n"
           "\n"
           "Options:\n"
           "  --headless            run with no window and no sound device, as fast as the CPU\n"
           "                        allows (needs --autoplay)\n"
           "  --autoplay SECONDS    let the scripted player play for SECONDS of simulated time,\n"
           "                        then print a summary and one line of JSON\n"
           "  --seed N              seed of the world's random source (default 1)\n"
           "  --data-dir DIR        folder of saves and settings\n"
           "                        (default $XDG_DATA_HOME/slowfire)\n"
           "  --screenshot FILE     write the last drawn frame as a PNG file\n"
           "  --frames N            quit after drawing N frames\n"
           "  --size WxH            window size in pixels (default 1280x720; 720x1280 for portrait)\n"
           "  --tap X,Y,FRAME       a finger taps the window on drawn frame FRAME, at X and Y\n"
           "                        (fractions of the window from its top-left corner); repeatable\n"
           "  --analytics-url URL   also post the analytics events in batches to URL (they are\n"
           "                        always kept in analytics.jsonl in the data folder)\n"
           "  --bench               print the drawing frame time when quitting\n"
           "  --help                show this text\n";
}

} // namespace slowfire
