#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the guns, bullets, damage and ammunition classes for designer data.
void RegisterWeaponTypes(engine::TypeRegistry& types);

} // namespace slowfire
