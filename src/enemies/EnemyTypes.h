#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the enemy classes for designer data.
void RegisterEnemyTypes(engine::TypeRegistry& types);

} // namespace slowfire
