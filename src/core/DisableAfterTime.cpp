/*
 * Runs one timed life per enabling: OnEnable detaches the object and starts the coroutine that
 * resets and deactivates it.
 */
#include "core/DisableAfterTime.h"

#include "platform/core/GameObject.h"

namespace slowfire {

void DisableAfterTime::OnEnable()
{
    transform().SetParent(nullptr);
    StartCoroutine(DisableLater());
}

engine::Coroutine DisableAfterTime::DisableLater()
{
    co_await engine::WaitForSeconds{lifeTime};
    transform().SetPosition(engine::Vector3::zero());
    gameObject().SetActive(false);
}

} // namespace slowfire
