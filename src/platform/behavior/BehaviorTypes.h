#pragma once

namespace engine {

class TypeRegistry;

// Names the behaviour-tree component, the tree asset and the engine's own tasks (Wait).
void RegisterBehaviorTypes(TypeRegistry& types);

} // namespace engine
