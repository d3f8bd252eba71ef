#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the level classes (selection, loading, preparation, part variants) for designer data.
void RegisterLevelsTypes(engine::TypeRegistry& types);

} // namespace slowfire
