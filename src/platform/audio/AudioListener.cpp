/*
 * Makes this component the audio system's listener while it is enabled; disabling copes with a
 * world that has no audio system.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace engine {

void AudioListener::OnEnable() { AudioSystem::Ensure(world()).SetListener(this); }

void AudioListener::OnDisable()
{
    if (AudioSystem* system = world().GetSystem<AudioSystem>())
        system->ClearListener(this);
}

} // namespace engine
