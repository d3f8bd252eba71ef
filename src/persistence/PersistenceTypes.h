/*
 * Entry point for registering the save record and its components.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

void RegisterPersistenceTypes(engine::TypeRegistry& types);

} // namespace slowfire
