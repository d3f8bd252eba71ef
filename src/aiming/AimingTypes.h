#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the auto-aim and crosshair classes for designer data.
void RegisterAimingTypes(engine::TypeRegistry& types);

} // namespace slowfire
