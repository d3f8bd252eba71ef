#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace slowfire {

// A patrol route: the nodes an enemy walks, in order. Spawners hand one to the enemies they
// make; a node destroyed later counts as missing.
class PatrolPath : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> pathNodes;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("pathNodes", pathNodes);
    }

    int nodeCount() const { return static_cast<int>(pathNodes.size()); }
    // The node's object; null when the index is outside the route or the node is gone.
    engine::GameObject* NodeAt(int index) const;
    // Metres from 'origin' to the node, or -1 when the index is outside the route or the node is gone.
    float GetDistanceToNode(const engine::Vector3& origin, int index) const;
    // The node's position, or the zero vector in the same cases.
    engine::Vector3 GetPositionOfPathNode(int index) const;
};

} // namespace slowfire
