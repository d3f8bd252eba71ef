/*
 * Adds level components to a type registry, one AddComponent call per class. Where a class has
 * methods to be reached by name, Operation pairs a text name with a member function pointer, and
 * the calls chain when there are several. The compiler checks the pointers but not the text, so
 * renaming a method leaves its registered name as it was.
 */
#include "levels/LevelsTypes.h"

#include "aiming/SphereTargetDetection.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "core/StringVariable.h"
#include "levels/ActivateSpawners.h"
#include "levels/ChooseNextLevel.h"
#include "levels/DisplayCompletedLevelCount.h"
#include "levels/Door.h"
#include "levels/EndZone.h"
#include "levels/EnemySpawner.h"
#include "levels/EnemyWave.h"
#include "levels/EnemyWaveSystem.h"
#include "levels/GridMesh.h"
#include "levels/HologramCloud.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelLoader.h"
#include "levels/LevelPartReplacer.h"
#include "levels/LevelSelector.h"
#include "levels/LevelWaveSystem.h"
#include "levels/Museum.h"
#include "levels/ResetTutorial.h"
#include "levels/TutorialEngageModeHandler.h"
#include "levels/TutorialManager.h"
#include "levels/TutorialTrigger.h"
#include "enemies/PatrolPath.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LootDisplay.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterLevelsTypes(engine::TypeRegistry& types)
{
    types.AddComponent<LevelSelector>()
        .Operation("CreateButtons", &LevelSelector::CreateButtons)
        .Operation("DeactivateButtons", &LevelSelector::DeactivateButtons);
    types.AddComponent<LevelLoader>().Operation("LoadLevel", &LevelLoader::LoadLevel);
    types.AddComponent<LevelGenerator>().Operation("GenerateLevel", &LevelGenerator::GenerateLevel);
    types.AddComponent<LevelPartReplacer>().Operation("ReplacePart", &LevelPartReplacer::ReplacePart);
    types.AddComponent<ChooseNextLevel>().Operation("AskForAdvert", &ChooseNextLevel::AskForAdvert);
    types.AddComponent<EndZone>().Operation("OnActivateTrigger", &EndZone::OnActivateTrigger);
    // ProgressWithCondition gets no name here: TutorialTrigger calls it directly and needs its
    // bool result.
    types.AddComponent<TutorialManager>()
        .Operation("Progress", &TutorialManager::Progress)
        .Operation("ClosePanel", &TutorialManager::ClosePanel);
    // No operations: this one acts from its own trigger callbacks and calls the manager in C++.
    types.AddComponent<TutorialTrigger>();
    types.AddComponent<TutorialEngageModeHandler>();
    // A repeated call replaces the pending hide timer.
    types.AddComponent<ResetTutorial>().Operation("Reset", &ResetTutorial::Reset);
    // Opening the stands begins in OnTriggerEnter, so no named entry is needed.
    types.AddComponent<Museum>();
    types.AddComponent<DisplayCompletedLevelCount>().Operation("UpdateDisplay", &DisplayCompletedLevelCount::UpdateDisplay);
    types.AddComponent<HologramCloud>();
    types.AddComponent<GridMesh>();
    types.AddComponent<EnemySpawner>();
    // LevelWaveSystem also calls StartWave directly, without going through this name.
    types.AddComponent<EnemyWave>().Operation("StartWave", &EnemyWave::StartWave);
    // A call takes one off enemyCount, so it has to run once per death; starting waves stays
    // private to the class.
    types.AddComponent<LevelWaveSystem>().Operation("CheckForNextWave", &LevelWaveSystem::CheckForNextWave);
    // The text repeats the method's own spelling, StarWave, which differs from the StartWave
    // registered for EnemyWave.
    types.AddComponent<EnemyWaveSystem>().Operation("StarWave", &EnemyWaveSystem::StarWave);
    types.AddComponent<ActivateSpawners>();
    types.AddComponent<Door>()
        .Operation("OpenDoor", &Door::OpenDoor)
        .Operation("CloseDoor", &Door::CloseDoor);
}

} // namespace slowfire
