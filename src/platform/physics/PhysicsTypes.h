#pragma once

namespace engine {

class TypeRegistry;

// Names the physics components and assets for designer data.
void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace engine
