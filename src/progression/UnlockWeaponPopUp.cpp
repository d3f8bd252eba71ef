/*
 * Copies weapon icons from shared sprite variables into pairs of UI images, the icon and its
 * shadow. The next gun is drawn at Start and again whenever OnImageLoaded is raised; the gun just
 * unlocked is drawn only when DisplayPopUp opens the panel.
 */
#include "progression/UnlockWeaponPopUp.h"

#include "core/SpriteVariable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "progression/ProgressionManager.h"

namespace slowfire {

void UnlockWeaponPopUp::Start()
{
    subs_.Add(ProgressionManager::OnImageLoaded, this, &UnlockWeaponPopUp::ShowNextWeapon);
    ShowNextWeapon(); // the progress read before this first frame
}

void UnlockWeaponPopUp::ShowIcon(const SpriteVariable* icon, engine::Image* holder, engine::Image* shadow) const
{
    // A null variable is treated like an empty one, so the images are still overwritten and no
    // earlier icon lingers.
    const engine::SpriteRef& sprite = icon && !icon->RuntimeValue.empty() ? icon->RuntimeValue : defaultIcon;
    for (engine::Image* image : {holder, shadow})
        if (image)
            image->sprite = sprite;
}

void UnlockWeaponPopUp::ShowNextWeapon()
{
    ShowIcon(diskNextWeaponIcon, nextWeaponIconHolder.Get(), nextWeaponIconShadow.Get());
}

void UnlockWeaponPopUp::DisplayPopUp()
{
    if (updateOnLevelLoaded)
        return;
    ShowIcon(diskWeaponIcon, weaponIconHolder.Get(), weaponIconShadow.Get());
    if (panel)
        panel->SetActive(true);
}

void UnlockWeaponPopUp::DisplayAllWeaponUnlockAchievement()
{
    if (allWeaponUnlockpanel)
        allWeaponUnlockpanel->SetActive(true);
}

} // namespace slowfire
