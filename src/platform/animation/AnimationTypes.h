#pragma once

namespace engine {

class TypeRegistry;

// The animation classes designer data names.
void RegisterAnimationTypes(TypeRegistry& types);

} // namespace engine
