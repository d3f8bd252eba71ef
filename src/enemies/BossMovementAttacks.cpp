/*
 * Passes the dash's particle, sound name and audio source to PlayBossEffect, which skips whichever
 * is missing.
 */
#include "enemies/BossMovementAttacks.h"

#include "enemies/BossEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEffect.h"

namespace slowfire {

void BossMovementAttacks::DashEffect()
{
    PlayBossEffect(dashParticle.Get(), dashSound, dashSoundSource.Get());
}

} // namespace slowfire
