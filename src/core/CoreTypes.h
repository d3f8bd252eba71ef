#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the shared-state classes (variables, game events, pools) for designer data.
void RegisterCoreTypes(engine::TypeRegistry& types);

} // namespace slowfire
