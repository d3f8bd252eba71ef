#include "time/AbilityManager.h"

#include "platform/core/GameObject.h"

namespace slowfire {

void AbilityManager::ShowIcon(bool shown)
{
    if (engine::GameObject* icon = abilityIcon.Get())
        icon->SetActive(shown);
}

} // namespace slowfire
