#pragma once

namespace engine {
class TypeRegistry;
}

namespace slowfire {

// Registers the shared records (perks owned, the weapon catalogue, the loadout) for designer data.
void RegisterRecordTypes(engine::TypeRegistry& types);

} // namespace slowfire
