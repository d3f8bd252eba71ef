#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "signals/EnemyCrowndControllerSignals.h"

#include <vector>

namespace engine {
class BehaviorTree;
}

namespace slowfire {

class EnemyWeaponController;

// Takes turns for the enemies: at most maxNumberAttackToken of the nearest requesters hold an
// attack token, and only the maxNumberActivatedEnemies enemies nearest the player run their
// behaviour trees (re-sorted every updateInterval scaled seconds and whenever an enemy comes
// or goes). It alone starts and stops the enemies' trees. Survives scene changes; raises
// OnLastEnemiesLeft. Ranking the requesters costs one pass over them a frame.
class EnemyCrowndController : public SingleInstance<EnemyCrowndController>, public EnemyCrowndControllerSignals {
public:
    int maxNumberAttackToken = 3;
    int maxNumberActivatedEnemies = 3;
    int lowEnemyCount = 3;        // this many enemies or fewer are the last ones
    float updateInterval = 5.0f;  // scaled seconds between activation passes
    engine::Handle<engine::GameObject> player;
    bool changingLevel = false;   // cleared by the run flow after each level load

    std::vector<engine::Handle<engine::BehaviorTree>> currentEnemies; // the living enemies' trees
    std::vector<engine::Handle<EnemyWeaponController>> enemyWithToken; // holders, oldest first
    std::vector<engine::Handle<EnemyWeaponController>> attackEnemies;  // current requesters
    bool lowEnemyCountStatus = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("maxNumberAttackToken", maxNumberAttackToken);
        v.Field("maxNumberActivatedEnemies", maxNumberActivatedEnemies);
        v.Field("lowEnemyCount", lowEnemyCount);
        v.Field("updateInterval", updateInterval);
        v.Field("player", player);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Grants a token when the requester is among the nearest current requesters (its
    // distance refreshed by every request); a grant beyond the limit takes the oldest
    // holder's token.
    bool RequestAttackToken(EnemyWeaponController* controller, float distance);
    // Forgets a holder or a requester.
    void RemoveReference(EnemyWeaponController* controller);
    void AddEnemy(engine::BehaviorTree* enemyAI);
    void RemoveEnemy(engine::BehaviorTree* enemyAI);
    // One activation pass: the nearest living enemies run, the others stop and hold fire.
    void ActivateNearest();

private:
    struct Ranked {
        float distance;
        int order;
        engine::Handle<EnemyWeaponController> controller;
    };
    struct Placed {
        float distance;
        int index;
    };

    engine::Coroutine ActivationPass();
    void RankRequesters();
    void OfferToNearest(EnemyWeaponController& controller);
    bool IsAmongNearest(const EnemyWeaponController& controller) const;
    void EvictOldest();
    void SetRunning(engine::BehaviorTree& tree, bool run);
    bool IsCurrent(const EnemyWeaponController& controller) const;

    std::vector<Ranked> nearest_;               // the current requesters granted a token, nearest first
    std::vector<EnemyWeaponController*> stale_; // scratch of RankRequesters
    std::vector<Placed> placed_;                // scratch of ActivateNearest
    int rankedFrame_ = -1;
    bool nearestDirty_ = true;
    int nextOrder_ = 0;
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
