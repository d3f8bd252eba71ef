#pragma once

namespace engine {

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal, // Physics::queriesHitTriggers decides
    Ignore,
    Collide,
};

} // namespace engine
