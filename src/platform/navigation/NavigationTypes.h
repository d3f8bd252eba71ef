#pragma once

namespace engine {

class TypeRegistry;

// Names the navigation components and assets for designer data.
void RegisterNavigationTypes(TypeRegistry& types);

} // namespace engine
