#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace slowfire {

class ObjectPooler;
class TimeManager;

// The persistent game controller. So far only the game-wide pool of world effects that
// bullets draw their impacts from; the run flow comes with its own work.
class GameManager : public SingleInstance<GameManager> {
public:
    engine::Handle<ObjectPooler> worldItemPool; // fixed indices: 1 blood, 2 second impact, 3 bullet stop, 4 shield spark
    engine::Handle<TimeManager> timeManager;

    // The bullet-stop pickup was taken.
    void GetAbility();

    static inline engine::Event<> onGameOver;
    static inline engine::Event<> onRestartGame;
    static inline engine::Event<> onContinueGame;
    static inline engine::Event<> onGameLoaded;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("worldItemPool", worldItemPool);
        v.Field("timeManager", timeManager);
    }
};

} // namespace slowfire
