/*
 * Looks up route nodes by index, with NodeAt as the one place that checks the range.
 */
#include "enemies/PatrolPath.h"

#include "platform/core/GameObject.h"

namespace slowfire {

engine::GameObject* PatrolPath::NodeAt(int index) const
{
    if (index < 0 || index >= nodeCount())
        return nullptr;
    return pathNodes[static_cast<size_t>(index)].Get();
}

float PatrolPath::GetDistanceToNode(const engine::Vector3& origin, int index) const
{
    const engine::GameObject* node = NodeAt(index);
    // A real distance is never negative, so -1 cannot be mistaken for a node underfoot.
    return node ? engine::Vector3::Distance(origin, node->transform().position()) : -1.0f;
}

engine::Vector3 PatrolPath::GetPositionOfPathNode(int index) const
{
    const engine::GameObject* node = NodeAt(index);
    return node ? node->transform().position() : engine::Vector3::zero();
}

} // namespace slowfire
