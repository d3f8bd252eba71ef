#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers time control, the bullet-stop ability and the screen flashes for designer data.
void RegisterTimeTypes(engine::TypeRegistry& types);

} // namespace slowfire
