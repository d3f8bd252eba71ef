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
    game.SetScreenSize(options.width, options.height);
    Autoplay autoplay(game, options.seed, options.autoplaySeconds);
    const auto start = std::chrono::steady_clock::now();
    while (!autoplay.finished()) {
        autoplay.BeforeStep();
        game.Step(Game::kFrameSeconds);
        autoplay.AfterStep();
    }
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
    autoplay.Report(real.count());
    return 0;
}

} // namespace slowfire
