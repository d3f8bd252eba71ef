#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace slowfire {

// A finger that touches the window for one frame: x and y are fractions of the window from
// its top-left corner, frame is the number of the drawn frame it lands on (from 1).
struct ScriptedTap {
    float x = 0.0f;
    float y = 0.0f;
    int frame = 1;
};

// What the command line asked for.
struct AppOptions {
    bool help = false;
    bool headless = false;
    float autoplaySeconds = -1.0f; // below 0: a person plays
    uint64_t seed = 1;
    std::string dataDir;           // empty: $XDG_DATA_HOME/slowfire
    std::string screenshotPath;    // empty: no screenshot
    std::string analyticsUrl;      // empty: analytics stay in the data folder
    int frames = -1;               // frames to draw before quitting; below 0: until closed
    bool bench = false;            // print the drawing frame time at the end
    std::vector<ScriptedTap> taps; // scripted fingers on the window, in frame order
    int width = 1280;
    int height = 720;

    bool autoplay() const { return autoplaySeconds >= 0.0f; }
};

} // namespace slowfire
