#pragma once
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "flow/RunRecord.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"
#include "signals/GameManagerSignals.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Scene;
enum class LoadSceneMode;
}

namespace slowfire {

class AnalyticsEventManager;
class DoubleClick;
class GameEvent;
class IntVariable;
class LevelGenerator;
class LevelLoader;
class LevelSelector;
class LootManager;
class ObjectPooler;
class SavePlayerLevelProgression;
class SaveTemplate;
class TimeManager;
class UIScreen;
class WeaponInventory;

// The persistent controller of the game's main loop. It reads the save as soon as it exists,
// sends the player from the game scene to the tutorial, the saved level or the headquarters,
// then runs a run: a level loaded on top of the game scene, its exit, the level-completed
// screen with the next choices (a perk screen on every second one), game over with revive or
// restart, back to the headquarters. It owns the run's static events, the game-wide pool of
// world effects (indices in WorldItem) and a few small services.
class GameManager : public SingleInstance<GameManager>, public GameManagerSignals, public GameController {
public:
    static constexpr int kFirstLevelOfRun = -1; // GenerateNextLevel's index for a run's first level
    static constexpr const char* kEnemyTag = "Enemy";

    bool testMode = false; // loads testLevelIndex in place of the chosen level
    int testLevelIndex = -1;
    engine::Handle<ObjectPooler> worldItemPool;
    engine::Handle<ObjectPooler> collectibleItemPool;
    int nextLevelSpawnHeight = 75; // where a level without a PlayerSpawn puts the player
    SaveTemplate* playerSave = nullptr;
    WeaponInventory* inventory = nullptr;
    engine::Handle<SavePlayerLevelProgression> levelSave;
    engine::Handle<UIScreen> LevelCompleted;
    engine::Handle<UIScreen> GUI;
    engine::Handle<UIScreen> GameOverScreen;
    engine::Handle<LevelSelector> levelSelector;
    engine::Handle<LevelLoader> levelLoader;
    std::string endLevelTextStart;
    std::string endLevelTextEnd;
    std::string reviveText;
    IntVariable* freeLevelIndex = nullptr; // the free choice's level; 0 none
    GameEvent* OnCloseStats = nullptr;
    IntVariable* InRun = nullptr; // 1 while a run is under way
    std::string LoadingSceneName;
    std::string StartScreenName;
    engine::Handle<engine::GameObject> player; // the rig
    std::vector<engine::Handle<engine::GameObject>> objectToDeactivate; // shown with the game scene only
    int museumLevelIndex = 0;                                           // the headquarters
    GameEvent* OnEnterCombatZone = nullptr;
    GameEvent* OnExitCombatZone = nullptr;
    engine::Handle<TimeManager> timeManager;
    engine::Handle<engine::GameObject> tutorialScreen;
    engine::Handle<engine::GameObject> tutorialManager;
    engine::Handle<DoubleClick> touchDetector;
    engine::Handle<engine::GameObject> loadingBar;
    engine::Handle<engine::GameObject> museumTrigger;
    engine::Handle<UIScreen> perkScreen;
    int perkLimit = 3;
    engine::Handle<AnalyticsEventManager> analyticsEventManager;
    IntVariable* currentLevelIndex = nullptr;
    engine::Handle<LootManager> lootManager;
    std::string killSoundName; // sound catalogue name of every enemy death
    engine::Handle<engine::AudioSource> audioSource;
    float gameOverScreenDelay = 2.0f; // scaled seconds from the death to the screen
    float gameOverTimeScale = 0.6f;   // the world behind the game-over screen

    // Run state.
    bool tutorialDone = false;
    bool gameInitialized = false;
    int levelCompletedCount = 0; // levels completed in this run
    int deathCounter = 0;        // game overs since the application started

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    ObjectPooler* WorldItemPool() const override;
    ObjectPooler* CollectibleItemPool() const override;
    void GetAbility() override;
    void PlayKillSound() override;
    void GenerateFirstLevel() override;
    void GenerateNextLevel(int index, bool fromSave) override;
    void ChangeLevel() override;
    void DestroyTutorialLevel() override;
    void CallGameOver() override;
    void DestroyTutorial() override;
    void GenerateMuseum();
    void ContinueGame();
    void RestartGame();
    void ExitToHQ();
    void ResetTutorial() override;

    int LevelCompletedCount() const override { return levelCompletedCount; }
    int currentLevelSceneIndex() const { return currentLevelSceneIndex_; }
    // A death is being handled: its game-over screen is due or shown.
    bool gameOverPending() const { return gameOverPending_; }
    int perkScreensShown() const { return perkLimitCount_; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("testMode", testMode);
        v.Field("testLevelIndex", testLevelIndex);
        v.Field("worldItemPool", worldItemPool);
        v.Field("collectibleItemPool", collectibleItemPool);
        v.Field("nextLevelSpawnHeight", nextLevelSpawnHeight);
        v.Field("playerSave", playerSave);
        v.Field("inventory", inventory);
        v.Field("levelSave", levelSave);
        v.Field("LevelCompleted", LevelCompleted);
        v.Field("GUI", GUI);
        v.Field("GameOverScreen", GameOverScreen);
        v.Field("levelSelector", levelSelector);
        v.Field("levelLoader", levelLoader);
        v.Field("endLevelTextStart", endLevelTextStart);
        v.Field("endLevelTextEnd", endLevelTextEnd);
        v.Field("reviveText", reviveText);
        v.Field("freeLevelIndex", freeLevelIndex);
        v.Field("OnCloseStats", OnCloseStats);
        v.Field("InRun", InRun);
        v.Field("LoadingSceneName", LoadingSceneName);
        v.Field("StartScreenName", StartScreenName);
        v.Field("player", player);
        v.Field("objectToDeactivate", objectToDeactivate);
        v.Field("museumLevelIndex", museumLevelIndex);
        v.Field("OnEnterCombatZone", OnEnterCombatZone);
        v.Field("OnExitCombatZone", OnExitCombatZone);
        v.Field("timeManager", timeManager);
        v.Field("tutorialScreen", tutorialScreen);
        v.Field("tutorialManager", tutorialManager);
        v.Field("touchDetector", touchDetector);
        v.Field("loadingBar", loadingBar);
        v.Field("museumTrigger", museumTrigger);
        v.Field("perkScreen", perkScreen);
        v.Field("perkLimit", perkLimit);
        v.Field("analyticsEventManager", analyticsEventManager);
        v.Field("currentLevelIndex", currentLevelIndex);
        v.Field("lootManager", lootManager);
        v.Field("killSoundName", killSoundName);
        v.Field("audioSource", audioSource);
        v.Field("gameOverScreenDelay", gameOverScreenDelay);
        v.Field("gameOverTimeScale", gameOverTimeScale);
    }

private:
    bool IsInstance() const { return Instance() == this; }

    // Scene dispatch (GameManager.cpp).
    void LoadSave();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void LeaveGame();
    void OnGameSceneLoaded();
    void ResumeSavedRun();
    void OnLevelSceneLoaded(engine::Scene& level);
    void PrepareLevel(engine::Scene& level);
    void GenerateLootAfterLoadingSave();
    void JoinPlayerRig();
    void LateStart();
    engine::Coroutine IEnableAimControl();
    void GenerateTutorial();
    void EnablePlayer();
    void InitializeUIOnce();

    // The run (GameManagerRun.cpp).
    bool LoadLevel(int buildIndex, void (GameManager::*loaded)());
    void StayInCurrentLevel(int refused);
    void RecordCompletedLevel();
    void DestroyCurrentLevel();
    void ShowLevelCompletedScreen();
    void CheckForPerkUnlock();
    void EnablePlayerMovAfterPerk();
    void EnableNextLevel();
    void ReportPlayerStats();
    void GameOver();
    void DestroyAllEnemies();

    // The player (GameManager.cpp).
    bool PlayerAlive() const;
    void FreezePlayer();
    void RestorePlayer();
    void PlacePlayer(const engine::Vector3& position);
    void PlacePlayerAtLevelStart(engine::Scene& level);
    void ShowLoadingBar(bool shown) const;
    void SwitchScreens(UIScreen* screen) const;
    void HideWeaponSelection() const;
    void MakeLevelsSceneActive(int position) const;
    void Raise(GameEvent* gameEvent) const;

    int currentLevelSceneIndex_ = 0;
    engine::Handle<LevelGenerator> currentLevelGenerator_;
    std::vector<engine::GameObject*> lootSpots_; // handed to the loot manager
    bool ignoreFirstLevelPlayerStats_ = false;
    int tutoLevelIndex_ = 0;
    float defaultGravity_ = 0.0f;
    int perkLevelUnlockCount_ = 0;
    int perkLevelUnlockCountRequired_ = 2;
    int perkLimitCount_ = 0;
    bool waitingForPerk_ = false;
    bool gameOverPending_ = false;
    RunRecord runAtDeath_;
    bool tutoCreated_ = false;
    bool tutoInitialized_ = false;
    bool UIInitialized_ = false;
    bool returnToHQUsed_ = false;
    engine::Subscriptions subs_{*this};
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
