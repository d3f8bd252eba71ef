#pragma once

namespace engine {

class TypeRegistry;

// The rendering classes designer data names.
void RegisterRenderTypes(TypeRegistry& types);

} // namespace engine
