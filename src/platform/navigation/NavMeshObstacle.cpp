/*
 * Turns an object's transform into the upright box that closes polygons, and remembers the last
 * placement so that a move is reported once. Enabling records the placement before the obstacle
 * joins the NavigationWorld, so TakeMove reports only what changes after that.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"

#include <cmath>

namespace engine {

namespace {

Vector3 Horizontal(const Vector3& direction, const Vector3& fallback)
{
    // An axis pointing straight up or down has almost no horizontal part to normalise, so the
    // fallback stands in for it.
    const Vector3 flat(direction.x, 0.0f, direction.z);
    const float length = flat.magnitude();
    return length > 1e-6f ? flat / length : fallback;
}

} // namespace

void NavMeshObstacle::OnEnable()
{
    applied_ = Current();
    NavigationWorld::Ensure(world()).AddObstacle(*this);
}

void NavMeshObstacle::OnDisable()
{
    if (NavigationWorld* navigation = world().GetSystem<NavigationWorld>())
        navigation->RemoveObstacle(*this);
}

NavMeshBox NavMeshObstacle::box() const
{
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // Mirrored objects have negative scale; abs keeps the half size positive, so size 2 at scale
    // -3 gives 3.
    const Vector3 half(std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                       std::abs(size.z * scale.z) * 0.5f);
    return {t.TransformPoint(center), half, Horizontal(t.TransformDirection(Vector3::right()), Vector3::right()),
            Horizontal(t.TransformDirection(Vector3::forward()), Vector3::forward())};
}

bool NavMeshObstacle::TakeMove()
{
    const Placement now = Current();
    if (now == applied_)
        return false;
    applied_ = now;
    return true;
}

NavMeshObstacle::Placement NavMeshObstacle::Current() const
{
    return {transform().position(), transform().rotation(), size, center, carving};
}

} // namespace engine
