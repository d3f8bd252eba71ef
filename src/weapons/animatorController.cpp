#include "weapons/animatorController.h"

#include "weapons/Weapon.h"

namespace slowfire {

void animatorController::Start()
{
    weapon_ = GetComponentInParent<Weapon>();
}

void animatorController::Preload()
{
    if (Weapon* weapon = weapon_.Get())
        weapon->PreLoad();
}

void animatorController::Reload()
{
    if (Weapon* weapon = weapon_.Get())
        weapon->Reload();
}

void animatorController::Cocking()
{
    if (Weapon* weapon = weapon_.Get())
        weapon->Cocking();
}

void animatorController::EjectCase()
{
    if (Weapon* weapon = weapon_.Get())
        weapon->EjectCase();
}

} // namespace slowfire
