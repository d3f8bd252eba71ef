#pragma once
#include <string_view>

namespace engine {
class AudioSource;
}

namespace slowfire {

// Plays a sound of the catalogue by name once on 'source'; nothing without a source or a name,
// or when the catalogue has no such sound.
void PlayCatalogueSound(engine::AudioSource* source, std::string_view soundName);

} // namespace slowfire
