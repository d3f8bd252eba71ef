/*
 * Passes calls on a body to the PhysicsWorld of the component's own world; only the blast in
 * AddExplosionForce is worked out here. The life cycle comes in pairs: Awake prepares the body and
 * OnDestroy releases it, OnEnable registers it and OnDisable takes it out again. Velocity, force
 * and pose calls share PhysicsWorld methods, with a bool choosing the variant.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsWorld& PhysicsOf(const Component& component) { return PhysicsWorld::Ensure(component.world()); }

} // namespace

// Made at creation, so a prop's pieces prepared at load fall without allocating.
void Rigidbody::Awake() { PhysicsOf(*this).Prepare(*this); }

void Rigidbody::OnEnable() { PhysicsOf(*this).Register(*this); }

void Rigidbody::OnDisable()
{
    // Teardown asks with GetSystem, not PhysicsOf, and does nothing when the world has no physics
    // system.
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>())
        physics->Unregister(*this);
}

void Rigidbody::OnDestroy()
{
    if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>())
        physics->Release(*this);
}

// The last argument picks linear (false) or angular (true) velocity.
Vector3 Rigidbody::velocity() const { return PhysicsOf(*this).BodyVelocity(*this, false); }
void Rigidbody::SetVelocity(const Vector3& v) { PhysicsOf(*this).SetBodyVelocity(*this, v, false); }
Vector3 Rigidbody::angularVelocity() const { return PhysicsOf(*this).BodyVelocity(*this, true); }
void Rigidbody::SetAngularVelocity(const Vector3& v) { PhysicsOf(*this).SetBodyVelocity(*this, v, true); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    PhysicsOf(*this).AddBodyForce(*this, force, mode, false);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    PhysicsOf(*this).AddBodyForce(*this, torque, mode, true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    PhysicsOf(*this).AddBodyForceAtPosition(*this, force, position, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    // Written as a negation so that NaN is turned away along with zero and negative radii, which
    // would spoil the division by radius below.
    if (!(radius > 0.0f))
        return;
    // Measured to the nearest of the body's colliders, so a large body near the blast gets the full push.
    const float nearest = PhysicsOf(*this).DistanceToBody(*this, position);
    if (nearest > radius)
        return;
    // Lowering the centre tilts the push upwards but leaves its strength alone, as 'nearest' was
    // measured from the unshifted position. A body 2 units to the side, with a modifier of 2, is
    // pushed up at 45 degrees.
    const Vector3 blastCentre = position - Vector3::up() * upwardsModifier;
    Vector3 away = (this->position() - blastCentre).normalized();
    if (away.sqrMagnitude() == 0.0f)
        away = Vector3::up();
    // Force 100, radius 10 and a nearest point 4 away give 100 * (1 - 0.4) = 60.
    AddForce(away * (force * (1.0f - nearest / radius)), mode);
}

// Null stands for the half of the pose that is not being set.
void Rigidbody::MovePosition(const Vector3& position) { PhysicsOf(*this).MoveBody(*this, &position, nullptr); }
void Rigidbody::MoveRotation(const Quaternion& rotation) { PhysicsOf(*this).MoveBody(*this, nullptr, &rotation); }

Vector3 Rigidbody::InterpolatedPosition() const
{
    Vector3 position;
    Quaternion rotation;
    // True asks for the interpolated pose, where position() and rotation() pass false.
    PhysicsOf(*this).BodyPose(*this, true, position, rotation);
    return position;
}

Quaternion Rigidbody::InterpolatedRotation() const
{
    Vector3 position;
    Quaternion rotation;
    PhysicsOf(*this).BodyPose(*this, true, position, rotation);
    return rotation;
}

Vector3 Rigidbody::position() const
{
    Vector3 position;
    Quaternion rotation;
    PhysicsOf(*this).BodyPose(*this, false, position, rotation);
    return position;
}

Quaternion Rigidbody::rotation() const
{
    Vector3 position;
    Quaternion rotation;
    PhysicsOf(*this).BodyPose(*this, false, position, rotation);
    return rotation;
}

void Rigidbody::Sleep() { PhysicsOf(*this).SetBodySleeping(*this, true); }
void Rigidbody::WakeUp() { PhysicsOf(*this).SetBodySleeping(*this, false); }
bool Rigidbody::IsSleeping() const { return PhysicsOf(*this).IsBodySleeping(*this); }

} // namespace engine
