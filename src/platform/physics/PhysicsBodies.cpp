/*
 * Reads and changes the motion of single rigidbodies: velocity, forces, target poses, distance and
 * sleep. Each call goes through the body's BodyProxy, which may be absent, or present but outside
 * Bullet's world. In those cases velocities fall back to the pending values on the Rigidbody and
 * poses to its transform, while pushes and sleep changes do nothing. Kinematic bodies ignore
 * pushes as well, and moves are only recorded on the proxy as targets.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include <limits>

namespace engine {

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rigidbody, bool angular) const
{
    // Outside the world the pending value is the answer, so a velocity set early reads back as it
    // was given.
    const BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld)
        return angular ? rigidbody.pendingAngularVelocity_ : rigidbody.pendingVelocity_;
    return FromBt(angular ? body->body->getAngularVelocity() : body->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody, const Vector3& velocity, bool angular)
{
    // The pending value is stored before any early return, so a velocity given before registration
    // is still there for Register to hand to Bullet if colliders bring the body into the world.
    BodyProxy* body = rigidbody.proxy_;
    (angular ? rigidbody.pendingAngularVelocity_ : rigidbody.pendingVelocity_) = velocity;
    if (!body || !body->inWorld || body->appliedKinematic)
        return;
    // Bullet's velocity setters do not apply the axis factors, so they are multiplied in here:
    // with a linear factor of (1,0,1), a velocity of (2,3,4) becomes (2,0,4).
    if (angular)
        body->body->setAngularVelocity(ToBt(velocity) * body->body->getAngularFactor());
    else
        body->body->setLinearVelocity(ToBt(velocity) * body->body->getLinearFactor());
    // A zero velocity does not wake the body, so setting zero again and again lets it stay asleep.
    if (velocity.sqrMagnitude() > 0.0f)
        body->body->activate(true);
}

// A body in the world and dynamic, with settings changed this frame (a kinematic body let go)
// applied first, so that a push given at once is not lost.
bool PhysicsWorld::PushableNow(BodyProxy* body)
{
    if (!body || !body->inWorld)
        return false;
    impl_->ApplySettings(*body);
    return !body->appliedKinematic;
}

void PhysicsWorld::AddBodyForce(Rigidbody& rigidbody, const Vector3& force, ForceMode mode, bool torque)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!PushableNow(body) || !Valid(force))
        return;
    btRigidBody& rb = *body->body;
    const btVector3 f = ToBt(force);
    // Bullet does not integrate sleeping bodies, so the body is woken or the push would have no
    // effect yet.
    rb.activate(true);
    if (!torque) {
        switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again:
            // at mass 4 (inverse 0.25) an acceleration of 3 becomes a force of 12. This needs a
            // non-zero inverse mass.
            rb.applyCentralForce(f / rb.getInvMass());
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The factor is applied by hand here; applyCentralForce and applyCentralImpulse do it
            // themselves.
            rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
            break;
        }
        return;
    }
    // World-space inertia, recovered from the inverse that Bullet stores. It plays the part mass
    // plays above: torque = inertia * angular acceleration.
    const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
    switch (mode) {
    case ForceMode::Force:
        rb.applyTorque(f);
        break;
    case ForceMode::Acceleration:
        rb.applyTorque(inertia * f);
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + f * rb.getAngularFactor());
        break;
    }
}

void PhysicsWorld::AddBodyForceAtPosition(Rigidbody& rigidbody, const Vector3& force, const Vector3& position,
                                          ForceMode mode)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!PushableNow(body) || !Valid(force) || !Valid(position))
        return;
    btRigidBody& rb = *body->body;
    // Bullet expects the point as an offset from the centre of mass, not as a world position.
    const btVector3 arm = ToBt(position) - rb.getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    // Scaling by mass makes only the linear part independent of it: at mass 2, a change of 3 is
    // sent as an impulse of 6. The spin still depends on the arm and the inertia.
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 scaled = massless ? f / rb.getInvMass() : f;
    rb.activate(true);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rb.applyForce(scaled, arm);
    else
        rb.applyImpulse(scaled, arm);
}

void PhysicsWorld::MoveBody(Rigidbody& rigidbody, const Vector3* position, const Quaternion* rotation)
{
    BodyProxy* body = rigidbody.proxy_;
    // Without a proxy there is nothing to hold a target, so the transform moves at once. A null
    // position or rotation leaves that part alone in both paths.
    if (!body) {
        if (position)
            rigidbody.transform().SetPosition(*position);
        if (rotation)
            rigidbody.transform().SetRotation(*rotation);
        return;
    }
    // Only recorded here. A second call before the target is used replaces the first, and position
    // and rotation are tracked separately.
    if (position) {
        body->hasTargetPosition = true;
        body->targetPosition = *position;
    }
    if (rotation) {
        body->hasTargetRotation = true;
        body->targetRotation = rotation->normalized();
    }
}

void PhysicsWorld::BodyPose(const Rigidbody& rigidbody, bool interpolated, Vector3& position,
                            Quaternion& rotation) const
{
    const BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld) {
        position = rigidbody.transform().position();
        rotation = rigidbody.transform().rotation();
        return;
    }
    // Bullet's own pose, as opposed to the blend below between the last two recorded poses: at t =
    // 0.25, x going from 2 to 4 reads as 2.5.
    if (!interpolated) {
        const btTransform pose = body->ObjectPose();
        position = FromBt(pose.getOrigin());
        rotation = FromBt(pose.getRotation());
        return;
    }
    const float t = impl_->world.time.fixedInterpolation;
    position = Vector3::LerpUnclamped(body->previousPosition, body->currentPosition, t);
    rotation = Quaternion::Slerp(body->previousRotation, body->currentRotation, t);
}

float PhysicsWorld::DistanceToBody(const Rigidbody& rigidbody, const Vector3& point)
{
    const BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld)
        return Vector3::Distance(rigidbody.transform().position(), point);
    impl_->EnsureSynced();
    float nearest = std::numeric_limits<float>::infinity();
    // Only colliders that form the body's shape count. Triggers and other followers have their own
    // objects and are not in children.
    for (const ColliderProxy* child : body->children)
        nearest =
            std::min(nearest, Vector3::Distance(impl_->ClosestPoint(*child, Impl::WorldPoseOf(*child), point), point));
    return nearest;
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rigidbody, bool sleeping)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!body || !body->inWorld || body->appliedKinematic)
        return;
    // Bullet keeps the velocities of a sleeping body, so they are cleared first; otherwise it
    // would move off with them on waking.
    if (sleeping) {
        body->body->setLinearVelocity(btVector3(0, 0, 0));
        body->body->setAngularVelocity(btVector3(0, 0, 0));
        body->body->setActivationState(ISLAND_SLEEPING);
    } else {
        body->body->activate(true);
    }
}

bool PhysicsWorld::IsBodySleeping(const Rigidbody& rigidbody) const
{
    const BodyProxy* body = rigidbody.proxy_;
    // A body outside the world and a kinematic one both count as awake.
    return body && body->inWorld && !body->appliedKinematic && !body->body->isActive();
}

} // namespace engine
