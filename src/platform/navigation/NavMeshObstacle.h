#pragma once
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// An obstacle's box in the world, taken as turned about the vertical only.
struct NavMeshBox {
    Vector3 center;
    Vector3 halfSize; // along its own axes, scale applied
    Vector3 right;    // its horizontal axes, unit length
    Vector3 forward;

    float bottom() const { return center.y - halfSize.y; }
    float top() const { return center.y + halfSize.y; }
};

// A box round its object that closes the navigation polygons under it to agents and path
// queries while it is enabled and carving: a door that blocks the way until it slides off.
// It follows its object, the polygons it leaves open again, and so do disabling and
// destroying it. A surface built while it stands cuts the mesh round its box, so that it
// closes the gap it stands in and not the floor beyond. Cost: a look-up of the polygons under
// the box on the frames it moves, nothing on the others.
class NavMeshObstacle : public Component {
public:
    Vector3 size{1.0f, 1.0f, 1.0f}; // metres, along the object's axes
    Vector3 center;                 // of the box, in the object's space
    bool carving = true;            // closes the polygons under it

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("size", size);
        v.Field("center", center);
        v.Field("carving", carving);
    }

    void OnEnable() override;
    void OnDisable() override;

    NavMeshBox box() const;

private:
    friend class NavigationWorld;
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 size;
        Vector3 center;
        bool carving = false;
        bool operator==(const Placement&) const = default;
    };

    // True once when the object or the box changed since the last call.
    bool TakeMove();
    Placement Current() const;

    Placement applied_;
};

} // namespace engine
