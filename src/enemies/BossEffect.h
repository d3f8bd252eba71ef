#pragma once
#include <string_view>

namespace engine {
class AudioSource;
class ParticleEffect;
}

namespace slowfire {

// A boss's effect of an animation event: 'particle' and the catalogue sound 'soundName' on
// 'source'; either may be missing.
void PlayBossEffect(engine::ParticleEffect* particle, std::string_view soundName, engine::AudioSource* source);

} // namespace slowfire
