#pragma once
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "signals/GameManagerSignals.h"

namespace engine {
class GameObject;
class Scene;
enum class LoadSceneMode;
}

namespace slowfire {

class LevelLoader;
class LevelSelector;
class ObjectPooler;
class SavePlayerLevelProgression;
class TimeManager;

// The persistent game controller: it owns the game-wide pool of world effects (indices in
// WorldItem), hands the bullet-stop ability to the time manager and ends the run when the
// player dies; it loads the level chosen on the level-completed screen, which it prepares
// before the player sees it. The range is ready with the game scene: the first frame
// spawns the player and initialises the UI; the game-over screen restarts on the spot.
class GameManager : public SingleInstance<GameManager>, public GameManagerSignals, public GameController {
public:
    static constexpr int kFirstLevelOfRun = -1; // GenerateNextLevel's index for a run's first level

    engine::Handle<ObjectPooler> worldItemPool;
    engine::Handle<TimeManager> timeManager;
    engine::Handle<engine::GameObject> GUI;            // the HUD screen
    engine::Handle<engine::GameObject> GameOverScreen;
    float gameOverScreenDelay = 2.0f; // scaled seconds from the death to the screen
    float gameOverTimeScale = 0.6f;   // the world behind the game-over screen
    int levelCompletedCount = 0;      // levels completed in this run
    engine::Handle<SavePlayerLevelProgression> levelSave;
    engine::Handle<LevelSelector> levelSelector;
    engine::Handle<LevelLoader> levelLoader;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    ObjectPooler* WorldItemPool() const override;
    void GetAbility() override;
    void CallGameOver() override;
    void GenerateNextLevel(int index, bool fromSave) override;
    int currentLevelSceneIndex() const { return currentLevelSceneIndex_; }
    void RestartGame();
    int LevelCompletedCount() const { return levelCompletedCount; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("worldItemPool", worldItemPool);
        v.Field("timeManager", timeManager);
        v.Field("GUI", GUI);
        v.Field("GameOverScreen", GameOverScreen);
        v.Field("gameOverScreenDelay", gameOverScreenDelay);
        v.Field("gameOverTimeScale", gameOverTimeScale);
        v.Field("levelSave", levelSave);
        v.Field("levelSelector", levelSelector);
        v.Field("levelLoader", levelLoader);
    }

private:
    void EnablePlayer();
    void GameOver();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void PrepareLevel(engine::Scene& level);

    int currentLevelSceneIndex_ = 0;
    engine::Subscriptions subs_{*this};

    static inline engine::WorldStatic<bool> UIInitialized{false};
};

} // namespace slowfire
