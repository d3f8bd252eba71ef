#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the player's input, movement, look and platform components for designer data.
void RegisterPlayerTypes(engine::TypeRegistry& types);

} // namespace slowfire
