#pragma once

namespace engine {

class TypeRegistry;

// Names the widget components for designer data, so screens and panels are scene data.
void RegisterUiTypes(TypeRegistry& types);

} // namespace engine
