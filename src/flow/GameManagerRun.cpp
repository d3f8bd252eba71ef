// The run of GameManager: levels one after another, the level-completed screen between them,
// the perk screens, game over, revive, restart and the way back to the headquarters.
#include "flow/GameManager.h"

#include "analytics/AnalyticsEventManager.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "enemies/EnemyHealth.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSelector.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "player/PlayerHealth.h"
#include "time/TimeManager.h"
#include "ui/Message.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"
#include "weapons/AmmoManager.h"

namespace slowfire {

namespace {

constexpr float kLevelCompletedTimeScale = 0.25f;
constexpr int kGameScenePosition = 0;
constexpr float kPercent = 100.0f;

void SetValue(IntVariable* variable, int value)
{
    if (variable)
        variable->RuntimeValue = value;
}

} // namespace

// Loading ---------------------------------------------------------------------------------

bool GameManager::LoadLevel(int buildIndex, void (GameManager::*loaded)())
{
    LevelLoader* loader = levelLoader.Get();
    if (!loader || !loader->LoadLevelAdditive(buildIndex, LevelLoader::Callback::Bind(this, loaded))) {
        StayInCurrentLevel(buildIndex);
        return false;
    }
    return true;
}

// A level that cannot load leaves the player where they are, free to move: nothing waits for
// a load that never comes.
void GameManager::StayInCurrentLevel(int refused)
{
    engine::Debug::LogError("GameManager: level " + std::to_string(refused) + " cannot load; the player stays");
    RestorePlayer();
    ShowLoadingBar(false);
}

void GameManager::GenerateFirstLevel()
{
    if (!IsInstance())
        return;
    SetValue(InRun, 1);
    // A run started before the late start came still loses the finished tutorial: its
    // stations would open panels in the run's levels.
    if (tutorialDone && IsInvoking(&GameManager::LateStart))
        DestroyTutorial();
    CancelInvoke();
    MakeLevelsSceneActive(kGameScenePosition);
    FreezePlayer();
    if (LevelLoader* loader = levelLoader.Get())
        loader->UnloadLevel(currentLevelSceneIndex_, LevelLoader::Callback::Bind(this, [this] {
                                GenerateNextLevel(kFirstLevelOfRun, false);
                            }));
}

void GameManager::GenerateNextLevel(int index, bool fromSave)
{
    if (!IsInstance())
        return;
    LevelSelector* selector = levelSelector.Get();
    LevelLoader* loader = levelLoader.Get();
    if (!selector || !loader) {
        engine::Debug::LogError("GameManager: no level selector or level loader to go on with");
        return;
    }
    if (!tutorialDone) {
        SetValue(InRun, 1);
        generateElements.Clear();
        selector->DeactivateButtons();
        tutoLevelIndex_ = currentLevelSceneIndex_ = selector->SelectTutoLevel();
        ShowLoadingBar(true);
        LoadLevel(currentLevelSceneIndex_, &GameManager::EnableNextLevel);
        return;
    }
    const bool freeChoice = freeLevelIndex && freeLevelIndex->RuntimeValue != 0;
    const bool choicePath = freeChoice || (!testMode && index != kFirstLevelOfRun && !fromSave);
    int next = freeChoice ? freeLevelIndex->RuntimeValue : (testMode ? testLevelIndex : index);
    int difficulty = 0;
    if (!freeChoice && !testMode && index == kFirstLevelOfRun)
        selector->SelectFirstLevel(next, difficulty);
    // Refused before anything changes, so a bad choice leaves the run as it was.
    if (!loader->HasScene(next)) {
        StayInCurrentLevel(next);
        return;
    }
    SetValue(InRun, 1);
    generateElements.Clear();
    selector->DeactivateButtons();
    if (choicePath)
        RecordCompletedLevel();
    else if (!testMode && index == kFirstLevelOfRun)
        if (SavePlayerLevelProgression* progression = levelSave.Get())
            progression->SaveProgression(next, difficulty, 0);
    currentLevelSceneIndex_ = next;
    if (choicePath)
        SwitchScreens(GUI.Get());
    const bool perkPossible = choicePath && perkLimitCount_ < perkLimit;
    if (!LoadLevel(next, perkPossible ? &GameManager::CheckForPerkUnlock : &GameManager::EnableNextLevel))
        return;
    if (TimeManager* manager = timeManager.Get())
        manager->ResumeGame();
    ShowLoadingBar(true);
}

// The level just finished leaves its difficulty's draw; the headquarters is no such level.
void GameManager::RecordCompletedLevel()
{
    LevelSelector* selector = levelSelector.Get();
    SavePlayerLevelProgression* progression = levelSave.Get();
    if (selector && progression && selector->Lists(currentLevelSceneIndex_))
        progression->SaveCompletedLevelIndex(currentLevelSceneIndex_);
}

void GameManager::CheckForPerkUnlock()
{
    if (++perkLevelUnlockCount_ != perkLevelUnlockCountRequired_) {
        EnableNextLevel();
        return;
    }
    SwitchScreens(perkScreen.Get());
    ++perkLimitCount_;
    if (playerSave)
        playerSave->perkUnlockCount = perkLimitCount_;
    perkLevelUnlockCount_ = 0;
    waitingForPerk_ = true;
}

void GameManager::EnablePlayerMovAfterPerk()
{
    if (!waitingForPerk_ || !IsInstance())
        return;
    waitingForPerk_ = false;
    EnableNextLevel();
    SwitchScreens(GUI.Get());
}

void GameManager::EnableNextLevel()
{
    RestorePlayer();
    onLevelLoaded.Raise();
    ShowLoadingBar(false);
    // The first level after the start has no level before it to report on.
    if (ignoreFirstLevelPlayerStats_)
        ReportPlayerStats();
    ignoreFirstLevelPlayerStats_ = true;
    InitializeUIOnce();
}

void GameManager::ReportPlayerStats()
{
    const PlayerHealth* health = PlayerHealth::Instance();
    const AmmoManager* ammo = AmmoManager::Instance();
    AnalyticsEventManager* analytics = analyticsEventManager.Get();
    if (!health || !ammo || !analytics || health->maxHealth <= 0.0f || ammo->MaxAmmo() <= 0.0f)
        return;
    analytics->ReportPlayerStats(health->currentHealth / health->maxHealth * kPercent,
                                 ammo->totalAmmo / ammo->MaxAmmo() * kPercent);
}

// Completing a level -----------------------------------------------------------------------

// A dead player completes nothing: the death runs its course to the game-over screen.
void GameManager::ChangeLevel()
{
    if (!IsInstance() || gameOverPending_ || !PlayerAlive())
        return;
    if (playerSave)
        playerSave->levelCompletedInSession = levelCompletedCount;
    ++levelCompletedCount;
    if (TimeManager* manager = timeManager.Get())
        manager->PauseGame(kLevelCompletedTimeScale);
    FreezePlayer();
    if (Message* banner = Message::Instance())
        banner->ActivateMessage(endLevelTextStart + " " + std::to_string(levelCompletedCount) + " " + endLevelTextEnd);
    if (AnalyticsEventManager* analytics = analyticsEventManager.Get())
        analytics->ReportLevelCompleted(currentLevelSceneIndex_);
    DestroyCurrentLevel();
}

void GameManager::DestroyCurrentLevel()
{
    CancelInvoke();
    MakeLevelsSceneActive(kGameScenePosition);
    if (LevelLoader* loader = levelLoader.Get())
        loader->UnloadLevel(currentLevelSceneIndex_,
                            LevelLoader::Callback::Bind(this, &GameManager::ShowLevelCompletedScreen));
}

void GameManager::ShowLevelCompletedScreen()
{
    if (LevelSelector* selector = levelSelector.Get())
        selector->CreateButtons();
    SwitchScreens(LevelCompleted.Get());
    onLevelUnLoaded.Raise();
    if (SavePlayerLevelProgression* progression = levelSave.Get())
        progression->SaveLevelCountScore(levelCompletedCount);
}

// Game over --------------------------------------------------------------------------------

// Once per death. Whoever reads the run's tallies (the reward, the best score) hears of it
// before whoever resets anything: the order is in the two events, not in who subscribed first.
void GameManager::CallGameOver()
{
    if (!IsInstance() || gameOverPending_)
        return;
    gameOverPending_ = true;
    if (playerSave)
        runAtDeath_ = RunRecord::Of(*playerSave);
    Raise(OnExitCombatZone);
    onGameOverScore.Raise();
    onGameOver.Raise();
    Invoke(&GameManager::GameOver, gameOverScreenDelay);
}

void GameManager::GameOver()
{
    SetValue(InRun, 0);
    Raise(OnCloseStats);
    if (TimeManager* manager = timeManager.Get())
        manager->PauseGame(gameOverTimeScale);
    if (UIManager* ui = UIManager::Instance())
        ui->CloseScreen(GUI.Get());
    SwitchScreens(GameOverScreen.Get());
    if (playerSave)
        playerSave->OverwriteSave();
    ++deathCounter;
    SetValue(freeLevelIndex, 0);
    if (AnalyticsEventManager* analytics = analyticsEventManager.Get())
        analytics->ReportLevelWhereDeath(currentLevelIndex ? currentLevelIndex->RuntimeValue : currentLevelSceneIndex_);
}

// The revive: the run goes on in the same level, and the save holds it again.
void GameManager::ContinueGame()
{
    if (!IsInstance() || !gameOverPending_)
        return;
    CancelInvoke(&GameManager::GameOver);
    gameOverPending_ = false;
    SetValue(InRun, 1);
    DestroyAllEnemies();
    HideWeaponSelection();
    SwitchScreens(GUI.Get());
    if (PlayerHealth* health = PlayerHealth::Instance())
        health->Spawn();
    if (TimeManager* manager = timeManager.Get())
        manager->ResumeGame();
    onContinueGame.Raise();
    if (Message* banner = Message::Instance())
        banner->ActivateMessage(reviveText);
    if (playerSave) {
        runAtDeath_.WriteInto(*playerSave);
        playerSave->Save();
    }
}

// Hit boxes are tagged as their enemy is, without a health of their own.
void GameManager::DestroyAllEnemies()
{
    for (engine::GameObject* object : world().FindGameObjectsWithTag(kEnemyTag))
        if (EnemyHealth* enemy = object->GetComponent<EnemyHealth>())
            enemy->killByCommand();
}

void GameManager::RestartGame()
{
    if (!IsInstance())
        return;
    SetValue(InRun, 0);
    HideWeaponSelection();
    if (AnalyticsEventManager* analytics = analyticsEventManager.Get())
        analytics->ReportLevelCount(levelCompletedCount);
    SwitchScreens(GUI.Get());
    PlacePlayer(engine::Vector3::zero());
    if (PlayerHealth* health = PlayerHealth::Instance())
        health->Spawn();
    CancelInvoke();
    perkLimitCount_ = 0;
    perkLevelUnlockCount_ = 0;
    levelCompletedCount = 0;
    gameOverPending_ = false;
    waitingForPerk_ = false;
    onRestartGame.Raise();
    MakeLevelsSceneActive(kGameScenePosition);
    if (LevelLoader* loader = levelLoader.Get())
        loader->UnloadLevel(currentLevelSceneIndex_, LevelLoader::Callback::Bind(this, &GameManager::GenerateMuseum));
}

// From the level-completed screen, whose level is already gone; the run goes on.
void GameManager::ExitToHQ()
{
    if (!IsInstance())
        return;
    HideWeaponSelection();
    if (!returnToHQUsed_) {
        if (AnalyticsEventManager* analytics = analyticsEventManager.Get())
            analytics->ReportPlayerUsingReturnHQ(1);
        returnToHQUsed_ = true;
    }
    SwitchScreens(GUI.Get());
    PlacePlayer(engine::Vector3::zero());
    CancelInvoke();
    MakeLevelsSceneActive(kGameScenePosition);
    GenerateMuseum();
}

} // namespace slowfire
