/*
 * Guards the audio manager's one-shot call, dropping the request when the manager, source or name
 * is missing.
 */
#include "weapons/CatalogueSound.h"

#include "audio/AudioManager.h"

namespace slowfire {

void PlayCatalogueSound(engine::AudioSource* source, std::string_view soundName)
{
    if (AudioManager* audio = AudioManager::Instance(); audio && source && !soundName.empty())
        audio->PlayOneShot(soundName, source, false, false);
}

} // namespace slowfire
