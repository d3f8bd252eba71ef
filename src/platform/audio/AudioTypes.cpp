/*
 * Makes the mixer available as an asset and the source and listener as components, with three
 * source methods callable by name as operations.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types)
{
    types.AddAsset<AudioMixer>();
    types.AddComponent<AudioSource>()
        .Operation("Play", &AudioSource::Play)
        .Operation("PlayDelayed", &AudioSource::PlayDelayed)
        .Operation("Stop", &AudioSource::Stop);
    types.AddComponent<AudioListener>();
}

} // namespace engine
