#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the sound catalogue for designer data.
void RegisterSoundTypes(engine::TypeRegistry& types);

} // namespace slowfire
