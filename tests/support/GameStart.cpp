/*
 * Prepares a save with the tutorial done, loads the "Game" scene and steps frames until the level
 * over it is the one the game manager names as museumLevelIndex. The content must be loaded
 * beforehand, and the save is flushed before the scene loads so that the game starts from it.
 */
#include "support/GameStart.h"

#include "flow/GameManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/Storage.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60;
} // namespace

bool StartAtHeadquarters(ContentFixture& content, engine::World& world)
{
    auto* save = content.Find<slowfire::SaveTemplate>("PlayerSave");
    engine::DataFolder* folder = engine::Storage::CurrentFolder();
    if (!save || !folder) {
        ADD_FAILURE() << "no save record in the content, or no data folder in the world";
        return false;
    }
    save->UseDataFolder(*folder);
    save->Load(false);
    save->tutorialCompleted = 1;
    save->Save();
    save->Flush();
    if (!content.LoadScene(world, "Game")) {
        ADD_FAILURE() << content.lastError();
        return false;
    }
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        const slowfire::GameManager* game = slowfire::GameManager::Instance();
        // Slot 1 is the scene loaded over "Game". The check precedes the step, so a level already
        // there costs no frame, and the wait gives up after 60 steps, one second of game time.
        const engine::Scene* level = world.scenes().GetSceneAt(1);
        if (game && level && level->buildIndex() == game->museumLevelIndex)
            return true;
        world.Step(kFrame);
    }
    ADD_FAILURE() << "the headquarters never loaded";
    return false;
}

} // namespace testsupport
