#pragma once
#include "platform/core/Subscriptions.h"
#include "ui/ProgressBar.h"

namespace slowfire {

class IntVariable;

// The progress towards the next weapon unlock: levels done out of levels needed, refreshed
// when a level loads (updateOnLevelLoaded) or when one is left.
class UnlockWeaponBar : public ProgressBar {
public:
    IntVariable* goal = nullptr;
    IntVariable* progression = nullptr;
    bool updateOnLevelLoaded = false;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ProgressBar::Reflect(v);
        v.Field("goal", goal);
        v.Field("progression", progression);
        v.Field("updateOnLevelLoaded", updateOnLevelLoaded);
    }

    void Start() override;
    // Shown again: the progress may have moved while it was hidden.
    void OnEnable() override { UpdateWeaponUnlockBar(); }
    void UpdateWeaponUnlockBar();

private:
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
