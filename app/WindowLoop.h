#pragma once

namespace slowfire {

struct AppOptions;

// The game in a window: SDL input in, the world stepped, the picture drawn with OpenGL and
// the overlay with ImGui, paced to the clock's target frame rate.
class WindowLoop {
public:
    // The process exit code: 0 when the window closed normally.
    static int Run(const AppOptions& options);
};

} // namespace slowfire
