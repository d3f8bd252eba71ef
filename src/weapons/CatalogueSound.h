#pragma once
#include <string_view>

namespace engine {
class AudioSource;
}

namespace slowfire {

// Plays a sound of the catalogue by name once on 'source', with the entry's volume and mixer
// group; nothing without a source, a name or a catalogue.
void PlayCatalogueSound(engine::AudioSource* source, std::string_view soundName);

} // namespace slowfire
