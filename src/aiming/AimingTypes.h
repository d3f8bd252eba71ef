#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers target detection, the auto-aim and spread crosshairs and the aim assist for
// designer data.
void RegisterAimingTypes(engine::TypeRegistry& types);

} // namespace slowfire
