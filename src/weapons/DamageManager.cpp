#include "weapons/DamageManager.h"

#include "core/ObjectPooler.h"
#include "platform/core/World.h"

namespace slowfire {

namespace {
constexpr int kNumberTemplate = 0;
}

void DamageManager::Start()
{
    popUpPool = GetComponent<ObjectPooler>();
    defaultRotation = transform().rotation();
}

void DamageManager::DisplayDamagePopUp(const engine::Vector3&, float, bool)
{
    ObjectPooler* pool = popUpPool.Get();
    engine::GameObject* number = pool ? pool->GetPooledObject(kNumberTemplate) : nullptr;
    if (!number)
        return;
    transform().SetRotation(defaultRotation);
    number->transform().SetRotation(defaultRotation);
    const float tilt = static_cast<float>(world().random.Range(-randomRotationAngle, randomRotationAngle));
    number->transform().Rotate(engine::Vector3(0.0f, 0.0f, tilt));
    if (engine::GameObject* parent = popUpParent.Get())
        number->transform().SetParent(&parent->transform(), false);
    number->SetActive(true);
}

} // namespace slowfire
