/*
 * Treats the two halves separately: a null particle skips only the particle, an empty name or
 * absent AudioManager only the sound.
 */
#include "enemies/BossEffect.h"

#include "audio/AudioManager.h"
#include "platform/render/ParticleEffect.h"

namespace slowfire {

void PlayBossEffect(engine::ParticleEffect* particle, std::string_view soundName, engine::AudioSource* source)
{
    if (particle)
        particle->Play();
    if (AudioManager* audio = AudioManager::Instance(); audio && !soundName.empty())
        audio->Play(soundName, source, false, false);
}

} // namespace slowfire
