/*
 * Parses the command line and hands the options to the headless or the window loop, whose result
 * becomes the exit code. Wrong arguments or paths end the program with 2, before either loop
 * starts. With no display, a plain run turns into a headless autoplay.
 */
#include "AppOptions.h"
#include "CommandLine.h"
#include "HeadlessLoop.h"
#include "WindowLoop.h"
#include "platform/gfx/GameWindow.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// How long a `slowfire` with no --autoplay plays itself on a machine with no display.
constexpr float kFallbackAutoplaySeconds = 60.0f;

} // namespace

int main(int argc, char** argv)
{
    using namespace slowfire;
    // Skips the program name; the views point into argv, which lasts as long as main.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!CommandLine::Parse(arguments, options, error)) {
        std::fprintf(stderr, "slowfire: %s\n\n%s", error.c_str(), CommandLine::HelpText());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::HelpText(), stdout);
        return 0;
    }
    if (!CommandLine::CheckPaths(options, error)) {
        std::fprintf(stderr, "slowfire: %s\n", error.c_str());
        return 2;
    }
    if (options.headless)
        return HeadlessLoop::Run(options);
    if (!engine::GameWindow::DisplayAvailable()) {
        // These options need a drawn picture, so they fail here instead of falling back to a
        // headless run.
        if (!options.screenshotPath.empty() || options.bench || options.frames > 0) {
            std::fputs("slowfire: no display to draw on (try xvfb-run, or --headless --autoplay SECONDS)\n", stderr);
            return 1;
        }
        if (!options.autoplay())
            options.autoplaySeconds = kFallbackAutoplaySeconds;
        std::printf("No display available: playing the firing range headless for %.0f simulated seconds.\n",
                    options.autoplaySeconds);
        options.headless = true;
        return HeadlessLoop::Run(options);
    }
    return WindowLoop::Run(options);
}
