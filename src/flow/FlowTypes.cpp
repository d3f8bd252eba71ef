/*
 * Gives the type registry the components of the run flow, along with the methods that can be
 * called on them by name. Everything happens in the one function, and nothing is kept between
 * calls. A new flow component needs its own AddComponent line here, with its header and those of
 * its field types included above.
 */
#include "flow/FlowTypes.h"

#include "analytics/AnalyticsEventManager.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "flow/GameManager.h"
#include "flow/LevelCompletedAnimatorController.h"
#include "flow/LoadMainMenu.h"
#include "flow/PlayAnimationTitleButton.h"
#include "flow/QuitButton.h"
#include "flow/SceneLoadedAnimation.h"
#include "flow/TitleManager.h"
#include "flow/UpdateHighscore.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSelector.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "persistence/SaveTemplate.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "player/DoubleClick.h"
#include "progression/LootManager.h"
#include "records/WeaponInventory.h"
#include "time/TimeManager.h"
#include "ui/UIScreen.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterFlowTypes(engine::TypeRegistry& types)
{
    // The names are strings passed beside the method pointers, so renaming a method in C++ leaves
    // its operation's name as it was; data that uses the name depends on that string.
    types.AddComponent<GameManager>()
        .Operation("CallGameOver", &GameManager::CallGameOver)
        .Operation("RestartGame", &GameManager::RestartGame)
        .Operation("ContinueGame", &GameManager::ContinueGame)
        .Operation("ExitToHQ", &GameManager::ExitToHQ)
        .Operation("ResetTutorial", &GameManager::ResetTutorial);
    types.AddComponent<UpdateHighscore>().Operation("UpdateScore", &UpdateHighscore::UpdateScore);
    // This type and TitleManager are registered without operations, so they offer no method to
    // call by name here.
    types.AddComponent<LoadMainMenu>();
    types.AddComponent<TitleManager>();
    types.AddComponent<QuitButton>().Operation("QuitGame", &QuitButton::QuitGame);
    types.AddComponent<SceneLoadedAnimation>().Operation("OnLevelLoaded", &SceneLoadedAnimation::OnLevelLoaded);
    types.AddComponent<LevelCompletedAnimatorController>()
        .Operation("Next", &LevelCompletedAnimatorController::Next)
        .Operation("Idle", &LevelCompletedAnimatorController::Idle);
    types.AddComponent<PlayAnimationTitleButton>().Operation("PlayAnimation", &PlayAnimationTitleButton::PlayAnimation);
}

} // namespace slowfire
