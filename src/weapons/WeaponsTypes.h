/*
 * Declares the registration function for the gun-handling components, with the registry only
 * forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

void RegisterWeaponsTypes(engine::TypeRegistry& types);

} // namespace slowfire
