#include "flow/GameManager.h"

#include "core/ObjectPooler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "player/CustomWalkerController.h"
#include "player/PlayerHealth.h"
#include "time/TimeManager.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "world/PlayerSpawn.h"

namespace slowfire {

namespace {

UIScreen* ScreenOn(const engine::Handle<engine::GameObject>& object)
{
    return object ? object->GetComponent<UIScreen>() : nullptr;
}

} // namespace

void GameManager::Awake()
{
    if (ClaimInstance())
        TakeRole(*this);
}

void GameManager::Start() { EnablePlayer(); }

// The level is ready: the HUD comes up, once per application. The player's health is its
// own first frame's (the saved health).
void GameManager::EnablePlayer()
{
    if (!*UIInitialized) {
        *UIInitialized = true;
        initializeUI.Raise(true);
    }
}

ObjectPooler* GameManager::WorldItemPool() const
{
    return worldItemPool.Get();
}

ObjectPooler* GameManager::CollectibleItemPool() const
{
    return collectibleItemPool.Get();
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

// The readers of the run's counters hear of it first, then everyone else.
void GameManager::CallGameOver()
{
    onGameOverScore.Raise();
    onGameOver.Raise();
    Invoke(&GameManager::GameOver, gameOverScreenDelay);
}

void GameManager::GameOver()
{
    if (TimeManager* manager = timeManager.Get())
        manager->PauseGame(gameOverTimeScale);
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseScreen(ScreenOn(GUI));
        ui->SwitchScreens(ScreenOn(GameOverScreen));
    }
}

// Back at the level's spawn point, whole, with the run's counters cleared.
void GameManager::RestartGame()
{
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideWeaponSelection();
        ui->SwitchScreens(ScreenOn(GUI));
    }
    PlayerHealth* player = PlayerHealth::Instance();
    const PlayerSpawn* spawn = world().FindObjectOfType<PlayerSpawn>();
    if (player && spawn)
        if (auto* walker = player->GetComponent<CustomWalkerController>())
            walker->Teleport(spawn->transform().position());
    if (player)
        player->Spawn();
    CancelInvoke();
    levelCompletedCount = 0;
    onRestartGame.Raise();
    if (TimeManager* manager = timeManager.Get())
        manager->ResumeGame();
}

} // namespace slowfire
