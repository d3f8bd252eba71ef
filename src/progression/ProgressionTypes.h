#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

void RegisterProgressionTypes(engine::TypeRegistry& types);

} // namespace slowfire
