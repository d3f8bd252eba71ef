#pragma once
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "signals/GameManagerSignals.h"

namespace engine {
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
// WorldItem), hands the bullet-stop ability to the time manager, and loads the level chosen
// on the level-completed screen, which it prepares before the player sees it.
class GameManager : public SingleInstance<GameManager>, public GameManagerSignals, public GameController {
public:
    static constexpr int kFirstLevelOfRun = -1; // GenerateNextLevel's index for a run's first level

    engine::Handle<ObjectPooler> worldItemPool;
    engine::Handle<TimeManager> timeManager;
    engine::Handle<SavePlayerLevelProgression> levelSave;
    engine::Handle<LevelSelector> levelSelector;
    engine::Handle<LevelLoader> levelLoader;

    void Awake() override;
    void OnEnable() override;

    ObjectPooler* WorldItemPool() const override;
    void GetAbility() override;
    void GenerateNextLevel(int index, bool fromSave) override;

    int currentLevelSceneIndex() const { return currentLevelSceneIndex_; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("worldItemPool", worldItemPool);
        v.Field("timeManager", timeManager);
        v.Field("levelSave", levelSave);
        v.Field("levelSelector", levelSelector);
        v.Field("levelLoader", levelLoader);
    }

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void PrepareLevel(engine::Scene& level);

    int currentLevelSceneIndex_ = 0;
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
