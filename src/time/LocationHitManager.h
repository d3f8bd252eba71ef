#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// Follows the player's bullet hits (0 head, 1 body, -1 something without health): hits on
// one target that follow the held gun's pattern, each within its time limit (real seconds),
// complete the combo, which opens the gun's timing challenge. A hit that matches the pattern
// is good, one that breaks it bad. Hits are told apart by the target's health, not by the
// collider struck, so head and body colliders of one enemy are one target.
class LocationHitManager : public engine::Component {
public:
    std::vector<int> currentWeaponHitCombo; // the held gun's pattern
    float comboTimer = 0.0f;                // the held gun's limit per hit
    std::vector<int> currentCombo;          // the hits gathered so far
    engine::Handle<engine::GameObject> currentTarget;
    bool inCombo = false; // the time limit runs

    static inline engine::Event<> OnSuccess;
    static inline engine::Event<engine::GameObject*> OnGoodHit;
    static inline engine::Event<engine::GameObject*> OnBadHit;

    void Start() override;

    void AddHit(int hitIndex, engine::GameObject* hitObject);
    void ChangeCurrentWeaponCombo(const std::vector<int>& param, float duration);
    void ClearComboOnWeaponSwap() { currentCombo.clear(); }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("currentCombo", currentCombo);
    }

private:
    void RestartTimeLimit();
    void StopTimeLimit();
    engine::Coroutine TimeLimit();

    engine::CoroutineHandle currentTimer;
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
