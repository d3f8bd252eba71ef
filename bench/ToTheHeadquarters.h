#pragma once
#include "Autoplay.h"
#include "Game.h"
#include "flow/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace bench {

// The scripted player takes a first start from the title through the tutorial into the
// headquarters (its range included), as the game's own autoplay does; false when it has not
// arrived within 'mostFrames'. The benchmarks of play start from there.
inline bool PlayToTheHeadquarters(slowfire::Game& game, int mostFrames)
{
    constexpr int kLevelScenePosition = 1; // the game scene is the first
    slowfire::Autoplay autoplay(game, 9, 1.0e6f);
    for (int frame = 0; frame < mostFrames; ++frame) {
        const slowfire::GameManager* manager = slowfire::GameManager::Instance();
        const engine::Scene* level = game.world().scenes().GetSceneAt(kLevelScenePosition);
        if (manager && manager->tutorialDone && level && level->buildIndex() == manager->museumLevelIndex)
            return true;
        autoplay.BeforeStep();
        game.Step(slowfire::Game::kFrameSeconds);
        autoplay.AfterStep();
    }
    return false;
}

} // namespace bench
