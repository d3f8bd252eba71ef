/*
 * Loads a silent game, lets the autoplay drive fixed 1/60 s steps until either side ends the run,
 * then quits and reports; only a failed load returns 1.
 */
#include "HeadlessLoop.h"

#include "AppOptions.h"
#include "Autoplay.h"
#include "Game.h"

#include <chrono>

namespace slowfire {

int HeadlessLoop::Run(const AppOptions& options)
{
    Game game(options.seed, options.dataDir, SoundOutput::Silent);
    if (!game.Load())
        return 1;
    if (!options.analyticsUrl.empty())
        game.SendAnalyticsTo(options.analyticsUrl);
    game.SetScreenSize(options.width, options.height);
    Autoplay autoplay(game, options.seed, options.autoplaySeconds);
    const auto start = std::chrono::steady_clock::now();
    while (!autoplay.finished() && !game.quitRequested()) {
        autoplay.BeforeStep();
        game.Step(Game::kFrameSeconds);
        autoplay.AfterStep();
    }
    game.Quit();
    // The clock starts after loading and stops after Quit, so the reported time covers the
    // shutdown but not the loading of content.
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
    autoplay.Report(real.count());
    return 0;
}

} // namespace slowfire
