#pragma once

namespace slowfire {

struct AppOptions;

// The world with no window and no sound device, stepped at 1/60 s of real time a frame as
// fast as the CPU allows while the scripted player plays.
class HeadlessLoop {
public:
    // The process exit code: 0 when the run went through.
    static int Run(const AppOptions& options);
};

} // namespace slowfire
