/*
 * Looks up the crosshair for a gun's request by index, and returns null for a negative index or
 * one past the list's end.
 */
#include "aiming/CrosshairManager.h"

#include "aiming/CrosshairController.h"
#include "weapons/Weapon.h"

namespace slowfire {

void CrosshairManager::OnEnable()
{
    subs_.Add(Weapon::OnRequestCrosshair, this, &CrosshairManager::AssignCrosshair);
}

SpreadCrosshair* CrosshairManager::AssignCrosshair(int akimboIndex)
{
    if (akimboIndex < 0 || akimboIndex >= static_cast<int>(crosshairs.size()))
        return nullptr;
    return crosshairs[static_cast<size_t>(akimboIndex)].Get();
}

} // namespace slowfire
