/*
 * Resolves the particle and audio source handles and passes them with the sound name to
 * PlayBossEffect.
 */
#include "enemies/BossCallAirSupport.h"

#include "enemies/BossEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEffect.h"

namespace slowfire {

void BossCallAirSupport::CallAirSupport()
{
    PlayBossEffect(particle.Get(), soundName, source.Get());
}

} // namespace slowfire
