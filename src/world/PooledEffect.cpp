/*
 * Runs one cycle for each activation: OnEnable plays the sound, if there is one, and starts a
 * coroutine that waits out lifeTime and deactivates the object, ready for the next activation.
 */
#include "world/PooledEffect.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace slowfire {

void PooledEffect::OnEnable()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !soundName.empty())
        audio->PlayOneShot(soundName, audioSource.Get(), false, false);
    StartCoroutine(ReturnToPool());
}

engine::Coroutine PooledEffect::ReturnToPool()
{
    if (useUnscaledTime)
        co_await engine::WaitForSecondsRealtime{lifeTime};
    else
        co_await engine::WaitForSeconds{lifeTime};
    gameObject().SetActive(false);
}

} // namespace slowfire
