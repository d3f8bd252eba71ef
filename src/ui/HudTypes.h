#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

void RegisterHudTypes(engine::TypeRegistry& types);

} // namespace slowfire
