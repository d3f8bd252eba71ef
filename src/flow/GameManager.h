#pragma once
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

class ObjectPooler;
class TimeManager;

// The persistent game controller: it owns the game-wide pool of world effects (indices in
// WorldItem) and hands the bullet-stop ability to the time manager.
class GameManager : public SingleInstance<GameManager>, public GameManagerSignals, public GameController {
public:
    engine::Handle<ObjectPooler> worldItemPool;
    engine::Handle<TimeManager> timeManager;

    void Awake() override;

    ObjectPooler* WorldItemPool() const override;
    void GetAbility() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("worldItemPool", worldItemPool);
        v.Field("timeManager", timeManager);
    }
};

} // namespace slowfire
