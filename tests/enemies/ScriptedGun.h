#pragma once
#include "enemies/EnemyTrigger.h"
#include "enemies/EnemyWeapon.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace enemytest {

// The trigger side of an enemy gun, for the coordination tests: the test fires its shots.
class ScriptedGun : public engine::Component, public slowfire::EnemyTrigger {
public:
    void Shoot() { OnShoot.Raise(); }
};

// Puts a scripted trigger in place of the real gun of a template's enemy, before it wakes.
inline ScriptedGun* ScriptTheGun(engine::GameObject& enemy)
{
    engine::GameObject& gun = enemy.transform().Find("Rig/Arms/Gun")->gameObject();
    if (auto* real = gun.GetComponent<slowfire::EnemyWeapon>())
        enemy.world().Destroy(real);
    return gun.AddComponent<ScriptedGun>();
}

} // namespace enemytest
