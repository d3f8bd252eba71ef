#pragma once
#include "enemies/EnemyTrigger.h"
#include "platform/core/Component.h"

namespace enemytest {

// The trigger side of an enemy gun, for the coordination tests: the test fires its shots.
class ScriptedGun : public engine::Component, public slowfire::EnemyTrigger {
public:
    void Shoot() { OnShoot.Raise(); }
};

} // namespace enemytest
