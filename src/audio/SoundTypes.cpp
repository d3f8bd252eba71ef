/*
 * Registers the catalogue component alone; its sound entries have no registration of their own
 * here and are reached through its reflected lists.
 */
#include "audio/SoundTypes.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"

namespace slowfire {

void RegisterSoundTypes(engine::TypeRegistry& types)
{
    types.AddComponent<AudioManager>();
}

} // namespace slowfire
