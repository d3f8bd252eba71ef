#include "weapons/CatalogueSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace slowfire {

void PlayCatalogueSound(engine::AudioSource* source, std::string_view soundName)
{
    if (!source || soundName.empty())
        return;
    if (engine::AudioClip* clip = engine::AudioSystem::Ensure(source->world()).clips().Get(soundName))
        source->PlayOneShot(clip);
}

} // namespace slowfire
