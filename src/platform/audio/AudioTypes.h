#pragma once

namespace engine {

class TypeRegistry;

// The audio classes designer data names.
void RegisterAudioTypes(TypeRegistry& types);

} // namespace engine
