/*
 * Shows or hides the ability icon's object, doing nothing when no icon is set.
 */
#include "time/AbilityManager.h"

#include "platform/ui/Image.h"

namespace slowfire {

void AbilityManager::ShowIcon(bool shown)
{
    if (engine::Image* icon = abilityIcon.Get())
        icon->gameObject().SetActive(shown);
}

} // namespace slowfire
