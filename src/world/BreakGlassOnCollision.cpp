/*
 * Shatters a glass pane once, when a collider on an accepted layer enters the trigger. The layer
 * and the player's state decide first; then Break works out the contact point and push direction
 * for the pane. isDestroyed turns away later entries.
 */
#include "world/BreakGlassOnCollision.h"

#include "core/IntVariable.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/GlassPane.h"

namespace slowfire {

namespace {
constexpr int kFalling = 2;
constexpr int kJumping = 4;
}

void BreakGlassOnCollision::OnTriggerEnter(engine::Collider& other)
{
    if (isDestroyed || !Breaks(other.gameObject().layer()))
        return;
    Break(other);
}

bool BreakGlassOnCollision::Breaks(int layer) const
{
    if (layer == enemyLayer || layer == enemyHeadLayer)
        return true;
    return layer == playerLayer && PlayerIsAirborne();
}

bool BreakGlassOnCollision::PlayerIsAirborne() const
{
    // With no state variable the player counts as grounded and does not break the glass.
    if (!playerState)
        return false;
    const int state = playerState->RuntimeValue;
    // The range includes both ends, so states 2, 3 and 4 pass while 1 and 5 do not.
    return state >= kFalling && state <= kJumping;
}

void BreakGlassOnCollision::Break(engine::Collider& other)
{
    GlassPane* pane = glass.Get();
    engine::Collider* trigger = triggerCollider.Get();
    if (!pane || !trigger) {
        engine::Debug::LogWarning("BreakGlassOnCollision '" + gameObject().name() + "': glass or trigger not set");
        return;
    }
    const engine::Transform& self = transform();
    const engine::Transform& mover = other.transform();
    engine::Vector3 direction;
    float distance = 0.0f;
    engine::Physics::ComputePenetration(*trigger, self.position(), self.rotation(), other, mover.position(),
                                        mover.rotation(), direction, distance);
    // The point on the mover's collider nearest to this object's position, used as the centre of
    // the break.
    const engine::Vector3 hitPoint = other.ClosestPoint(self.position());
    pane->Shatter(hitPoint, direction);
    // Set only after the pane has shattered; the early return above leaves it false, so a later
    // entry tries again.
    isDestroyed = true;
}

} // namespace slowfire
