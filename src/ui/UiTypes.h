/*
 * Declares one function taking the engine's type registry, forward-declared so that includers do
 * not need its header.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

void RegisterUiTypes(engine::TypeRegistry& types);

} // namespace slowfire
