#pragma once
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "signals/GameManagerSignals.h"

namespace engine {
class GameObject;
}

namespace slowfire {

class ObjectPooler;
class TimeManager;

// The persistent game controller: it owns the game-wide pool of world effects (indices in
// WorldItem), hands the bullet-stop ability to the time manager and ends the run when the
// player dies. So far the range is the one level, ready with the game scene: the first frame
// spawns the player and initialises the UI; the game-over screen restarts on the spot.
class GameManager : public SingleInstance<GameManager>, public GameManagerSignals, public GameController {
public:
    engine::Handle<ObjectPooler> worldItemPool;
    engine::Handle<ObjectPooler> collectibleItemPool;
    engine::Handle<TimeManager> timeManager;
    engine::Handle<engine::GameObject> GUI;            // the HUD screen
    engine::Handle<engine::GameObject> GameOverScreen;
    float gameOverScreenDelay = 2.0f; // scaled seconds from the death to the screen
    float gameOverTimeScale = 0.6f;   // the world behind the game-over screen
    int levelCompletedCount = 0;      // levels completed in this run

    void Awake() override;
    void Start() override;

    ObjectPooler* WorldItemPool() const override;
    ObjectPooler* CollectibleItemPool() const override;
    void GetAbility() override;
    void CallGameOver() override;
    void RestartGame();
    int LevelCompletedCount() const { return levelCompletedCount; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("worldItemPool", worldItemPool);
        v.Field("collectibleItemPool", collectibleItemPool);
        v.Field("timeManager", timeManager);
        v.Field("GUI", GUI);
        v.Field("GameOverScreen", GameOverScreen);
        v.Field("gameOverScreenDelay", gameOverScreenDelay);
        v.Field("gameOverTimeScale", gameOverTimeScale);
    }

private:
    void EnablePlayer();
    void GameOver();

    static inline engine::WorldStatic<bool> UIInitialized{false};
};

} // namespace slowfire
