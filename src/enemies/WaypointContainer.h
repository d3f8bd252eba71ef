#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace slowfire {

class PatrolPath;

// On an enemy: the route it was handed and the scene objects of its nodes.
class WaypointContainer : public engine::Component {
public:
    engine::Handle<PatrolPath> patrolPath;

    std::vector<engine::Handle<engine::GameObject>> patrolWaypoints; // the route's node objects

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("patrolPath", patrolPath);
    }

    // A route set in data fills the waypoints too.
    void Start() override;

    // Stores the route and lists its nodes' objects in place of the last route's.
    void SetPatrolPath(PatrolPath* path);
};

} // namespace slowfire
