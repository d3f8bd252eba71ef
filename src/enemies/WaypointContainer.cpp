/*
 * Copies a patrol route's node handles into the enemy's own list.
 */
#include "enemies/WaypointContainer.h"

#include "enemies/PatrolPath.h"

namespace slowfire {

void WaypointContainer::Start()
{
    // Waypoints already filled by an earlier SetPatrolPath call are kept.
    if (patrolWaypoints.empty())
        SetPatrolPath(patrolPath.Get());
}

void WaypointContainer::SetPatrolPath(PatrolPath* path)
{
    patrolPath = path;
    patrolWaypoints.clear();
    if (!path)
        return;
    for (const engine::Handle<engine::GameObject>& node : path->pathNodes)
        patrolWaypoints.push_back(node);
}

} // namespace slowfire
