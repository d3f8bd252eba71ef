/*
 * Steps an already loaded game under a scripted finger until the museum level is in play. The
 * check comes before each step, so a game that is already there is not moved on.
 */
#include "HeadquartersStart.h"

#include "AutoplayBot.h"
#include "Game.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"

namespace app_testing {

namespace {
// Bounds the wait: after 600 steps the answer is false, so a start that never arrives cannot hang
// a test.
constexpr int kMaxFrames = 600;
constexpr int kLevelScenePosition = 1; // the level loaded on top of the game scene
constexpr uint64_t kSeed = 1;
} // namespace

bool AtTheHeadquarters(slowfire::Game& game)
{
    const slowfire::GameManager* manager = slowfire::GameManager::Instance();
    const engine::Scene* level = game.world().scenes().GetSceneAt(kLevelScenePosition);
    return manager && level && level->buildIndex() == manager->museumLevelIndex;
}

bool PlayToTheHeadquarters(slowfire::Game& game)
{
    slowfire::AutoplayBot bot{game.world(), kSeed};
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (AtTheHeadquarters(game))
            return true;
        bot.Drive();
        game.Step(slowfire::Game::kFrameSeconds);
    }
    return false;
}

} // namespace app_testing
