#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers every class of the game that designer data names, subsystem by subsystem.
// Called once at start-up (by the app, and by tests that load content/) before content loads;
// a class left out here makes its content fail to load, never silently.
void RegisterGameTypes(engine::TypeRegistry& types);

} // namespace slowfire
