#pragma once
#include "AutoplayBot.h"
#include "PlayStats.h"

namespace slowfire {

class Game;

// The scripted player and the tally of its run, for either loop.
class Autoplay {
public:
    Autoplay(Game& game, uint64_t seed, float seconds);

    // Around each World::Step.
    void BeforeStep() { bot_.Drive(); }
    void AfterStep();
    // The planned simulated time has passed.
    bool finished() const;
    // Prints the human summary and the JSON line to stdout.
    void Report(double realSeconds);

    const PlayStats& stats() const { return stats_; }

private:
    Game& game_;
    AutoplayBot bot_;
    PlayStats stats_;
    int plannedFrames_;
};

} // namespace slowfire
