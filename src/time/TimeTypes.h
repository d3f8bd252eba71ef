#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the time-control and combo classes for designer data.
void RegisterTimeTypes(engine::TypeRegistry& types);

} // namespace slowfire
