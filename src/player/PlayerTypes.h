#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the player body and input classes for designer data.
void RegisterPlayerTypes(engine::TypeRegistry& types);

} // namespace slowfire
