#include "Autoplay.h"

#include "Game.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cmath>
#include <cstdio>

namespace slowfire {

Autoplay::Autoplay(Game& game, uint64_t seed, float seconds)
    : game_(game), bot_(game.world(), seed), stats_(seed),
      plannedFrames_(static_cast<int>(std::lround(seconds / Game::kFrameSeconds)))
{
}

void Autoplay::AfterStep() { stats_.ObserveFrame(game_.world().time); }

bool Autoplay::finished() const { return stats_.frames() >= plannedFrames_; }

void Autoplay::Report(double realSeconds)
{
    stats_.Finish(realSeconds, engine::Debug::ErrorCount());
    std::fputs(stats_.HumanSummary().c_str(), stdout);
    std::puts(stats_.JsonLine().c_str());
    std::fflush(stdout);
}

} // namespace slowfire
