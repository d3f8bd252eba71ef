#include "flow/GameManager.h"

#include "core/ObjectPooler.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSelector.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "time/TimeManager.h"

namespace slowfire {

void GameManager::Awake()
{
    if (ClaimInstance())
        TakeRole(*this);
}

void GameManager::OnEnable()
{
    subs_.Add(world().scenes().sceneLoaded, this, &GameManager::OnSceneLoaded);
}

ObjectPooler* GameManager::WorldItemPool() const
{
    return worldItemPool.Get();
}

void GameManager::GetAbility()
{
    TimeManager* manager = timeManager.Get();
    if (!manager) {
        engine::Debug::LogError("GameManager: no TimeManager to give the ability to");
        return;
    }
    manager->AcquireAbility();
}

void GameManager::GenerateNextLevel(int index, bool fromSave)
{
    generateElements.Clear();
    LevelSelector* selector = levelSelector.Get();
    SavePlayerLevelProgression* progression = levelSave.Get();
    LevelLoader* loader = levelLoader.Get();
    if (!selector || !progression || !loader) {
        engine::Debug::LogError("GameManager: no level selector, level progress writer or level loader");
        return;
    }
    selector->DeactivateButtons();
    int next = index;
    int difficulty = 0;
    if (index == kFirstLevelOfRun)
        selector->SelectFirstLevel(next, difficulty);
    // A level that cannot load leaves the run where it is.
    if (!loader->LoadLevelAdditive(next, {}))
        return;
    if (index == kFirstLevelOfRun)
        progression->SaveProgression(next, difficulty, 0);
    else if (!fromSave)
        progression->SaveCompletedLevelIndex(currentLevelSceneIndex_); // the level just finished
    currentLevelSceneIndex_ = next;
}

void GameManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode)
{
    if (scene.buildIndex() == currentLevelSceneIndex_)
        PrepareLevel(scene);
}

// The level's parts take their variants and its navigation mesh is built on the level as it
// then stands, all before the load's callback lets the player in.
void GameManager::PrepareLevel(engine::Scene& level)
{
    world().scenes().SetActiveScene(&level);
    generateElements.Raise();
    for (LevelGenerator* generator : world().FindObjectsOfType<LevelGenerator>())
        if (generator->gameObject().scene() == &level)
            generator->GenerateLevel();
}

} // namespace slowfire
