#include "weapons/HandManager.h"

#include "platform/core/GameObject.h"

namespace slowfire {

void HandManager::ShowArms(bool akimbo)
{
    akimboPose_ = akimbo;
    if (engine::GameObject* arms = normalArms.Get())
        arms->SetActive(!akimbo);
    if (engine::GameObject* arms = akimboArms.Get())
        arms->SetActive(akimbo);
}

} // namespace slowfire
