#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the run flow (the game controller) for designer data.
void RegisterFlowTypes(engine::TypeRegistry& types);

} // namespace slowfire
