#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the screens and HUD classes for designer data.
void RegisterHudTypes(engine::TypeRegistry& types);

} // namespace slowfire
