#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the world props for designer data.
void RegisterWorldTypes(engine::TypeRegistry& types);

} // namespace slowfire
