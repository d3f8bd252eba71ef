#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the perk and loot classes for designer data.
void RegisterProgressionTypes(engine::TypeRegistry& types);

} // namespace slowfire
