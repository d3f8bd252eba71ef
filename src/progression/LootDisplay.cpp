/*
 * Unveils a displayed gun: it is activated first, then the stand's animation starts and the
 * delayed spin is requested. Each missing link skips its own step.
 */
#include "progression/LootDisplay.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace slowfire {

void LootDisplay::PlayAnimAtion()
{
    if (engine::GameObject* weapon = weaponToDisplay.Get())
        weapon->SetActive(true);
    if (engine::Animator* stand = animator.Get())
        stand->Play(unlockAnimationName);
    if (Item* gun = item.Get())
        gun->StartSpinWithDelay(spinDelay);
}

} // namespace slowfire
