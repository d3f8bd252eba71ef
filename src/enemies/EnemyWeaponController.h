#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"

namespace slowfire {

class EnemyTargetDetection;
class EnemyTrigger;

// Asks the crowd controller for an attack token before the enemy may attack, counts the
// shots of a burst and gives the token back when the burst is complete, when the player
// slips out of sight and when it is destroyed. No enemy attacks between game over and the
// game going on.
class EnemyWeaponController : public engine::Component {
public:
    engine::Handle<engine::GameObject> weaponOrigin; // the eye and muzzle point of the sight lines
    engine::Handle<engine::GameObject> weapon;       // the gun; its EnemyTrigger is pulled
    float attackRange = 20.0f;                       // metres; kept per enemy
    int shotMaxCount = 1;                            // shots of a burst; 0 or less: no limit
    engine::Handle<EnemyTargetDetection> targetDetection;

    bool haveAttackToken = false; // the last request was granted
    int shotCount = 0;            // shots since the last reset
    bool weaponActivated = true;  // false from game over until the game goes on

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponOrigin", weaponOrigin);
        v.Field("weapon", weapon);
        v.Field("attackRange", attackRange);
        v.Field("shotMaxCount", shotMaxCount);
        v.Field("targetDetection", targetDetection);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Asks for a token for an attack on 'playerPos' (with 'needVisual', only while the sight
    // sees a target; not asking withdraws the request); a refusal gives back a token held
    // from before.
    bool CanAttack(engine::GameObject* playerPos, bool needVisual);
    // The burst is complete; with 'WithToken' a complete burst gives its token back.
    bool hasFired(bool WithToken);
    void ReleaseToken();
    void ResetShotCount() { shotCount = 0; }
    // Active and 'pos' within attackRange.
    bool CanFire(const engine::Vector3& pos) const;

    // The gun's trigger; none when the weapon has no EnemyTrigger.
    EnemyTrigger* trigger() const;
    // The component that is the trigger, whose event goes with it.
    const engine::Component* triggerComponent() const { return triggerComponent_.Get(); }
    void SetStartShooting(bool value);

    void DeactivateWeapon();
    void ActivateWeapon() { weaponActivated = true; }

    // (requester, metres to the player) answered with the grant; nobody answering refuses.
    static inline engine::EventWithResult<bool, EnemyWeaponController*, float> RequestTokenEvent{false};
    // The requester gives its token back, or withdraws its request.
    static inline engine::Event<EnemyWeaponController*> ReleaseTokenEvent;

private:
    friend class EnemyCrowndController;
    // What the crowd controller keeps of this enemy's request.
    struct TokenRequest {
        float distance = 0.0f;
        double time = 0.0;   // scaled seconds of the last request
        int order = 0;       // when it was first listed, for ties
        bool listed = false; // among the requesters
        bool holds = false;  // among the token holders
    };

    void CountShot() { ++shotCount; }
    void WithdrawRequest();
    void FindTrigger();

    TokenRequest request_;
    engine::Handle<engine::Component> triggerComponent_;
    EnemyTrigger* trigger_ = nullptr; // the same component, valid while the handle is
    // Dropped while the gun still exists: a whole enemy is disabled before any part of it goes.
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
