#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the analytics reporter for designer data.
void RegisterAnalyticsTypes(engine::TypeRegistry& types);

} // namespace slowfire
