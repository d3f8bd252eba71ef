/*
 * Moves a body whose capsule floats one step height above the object's feet, with a downward ray
 * in place of the missing lower part. The collider settings determine the capsule, the ray's
 * origin and the step height together. CheckForGround stores the ground state and a correcting
 * velocity, which the next SetVelocity adds before it trims motion into walls taller than a step,
 * so the check belongs before it in each physics step.
 */
#include "platform/physics/Mover.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// Slack in the sensor so resting feet, a hair above the ground, still count as grounded.
constexpr float kSensorTolerance = 0.01f;
// Gap kept between the capsule and a wall it walks into.
constexpr float kSkin = 0.02f;
// The sweep's capsule is this much thinner, so a wall already touched is still seen ahead.
constexpr float kSweepShrink = 0.95f;

} // namespace

void Mover::Awake()
{
    capsule_ = GetComponent<CapsuleCollider>();
    if (!capsule_)
        capsule_ = gameObject().AddComponent<CapsuleCollider>();
    body_ = GetComponent<Rigidbody>();
    if (!body_)
        body_ = gameObject().AddComponent<Rigidbody>();
    // Without gravity, falling has to come from the velocity passed to SetVelocity. Frozen
    // rotation keeps contacts from tipping the capsule over.
    body_->useGravity = false;
    body_->isKinematic = false;
    body_->friction = 0.0f;
    body_->constraints = kFreezeRotation;
    body_->collisionDetectionMode = CollisionDetectionMode::Continuous;
    RecalculateColliderDimensions();
}

void Mover::RecalculateColliderDimensions()
{
    const float height = std::max(colliderHeight, 0.01f);
    // Height 2, ratio 0.25 and thickness 1 give a step of 0.5 and a capsule 1.5 tall with radius
    // 0.5, centred at 1.25: it spans 0.5 to 2. The upper limit of 0.9 always leaves some capsule.
    const float ratio = std::clamp(stepHeightRatio, 0.0f, 0.9f);
    const float stepHeight = height * ratio;
    const float capsuleHeight = height - stepHeight;
    capsule_->height = capsuleHeight;
    capsule_->radius = std::min(colliderThickness * 0.5f, capsuleHeight * 0.5f);
    capsule_->direction = 1;
    capsule_->center = Vector3(0.0f, stepHeight + capsuleHeight * 0.5f, 0.0f);
    capsule_->ApplyShapeChange();
    centreHeight_ = capsule_->center.y;
}

void Mover::SetColliderHeight(float height)
{
    colliderHeight = height;
    RecalculateColliderDimensions();
}

void Mover::SetColliderThickness(float thickness)
{
    colliderThickness = thickness;
    RecalculateColliderDimensions();
}

void Mover::SetStepHeightRatio(float ratio)
{
    stepHeightRatio = ratio;
    RecalculateColliderDimensions();
}

// Must clamp exactly as RecalculateColliderDimensions does, or the wall test would disagree with
// the capsule's real lower end.
float Mover::StepHeight() const { return std::max(colliderHeight, 0.01f) * std::clamp(stepHeightRatio, 0.0f, 0.9f); }

QueryFilter Mover::OwnFilter() const
{
    QueryFilter filter;
    filter.layerMask = sensorLayerMask;
    filter.triggers = QueryTriggerInteraction::Ignore;
    // The ground ray starts at the centre of the mover's own capsule, so its body has to be left
    // out.
    filter.ignoreBody = body_;
    filter.queryLayer = gameObject().layer();
    return filter;
}

void Mover::CheckForGround()
{
    const Transform& tr = transform();
    const Vector3 up = tr.up();
    // With the centre at 1.25 the ray ends 0.01 below the feet; the extended range adds a step of
    // 0.5, so ground one step down is still found.
    const float range = centreHeight_ + kSensorTolerance + (extendedSensorRange_ ? StepHeight() : 0.0f);
    RaycastHit hit;
    const Vector3 origin = tr.position() + up * centreHeight_;
    grounded_ = PhysicsWorld::Ensure(world()).Raycast(origin, -up, hit, range, OwnFilter());
    if (!grounded_) {
        groundCollider_ = nullptr;
        groundNormal_ = up;
        groundAdjustment_ = Vector3::zero();
        return;
    }
    groundNormal_ = hit.normal;
    groundPoint_ = hit.point;
    groundCollider_ = hit.collider;
    const float dt = time().fixedDeltaTime;
    // The velocity that closes the height error in one step: centre 1.25, hit at 1.15 and a step
    // of 0.02 s give 5 m/s upwards. A hit farther than the centre height pulls down.
    groundAdjustment_ = dt > 0.0f ? up * ((centreHeight_ - hit.distance) / dt) : Vector3::zero();
}

void Mover::SetVelocity(const Vector3& velocity)
{
    body_->SetVelocity(BlockTallObstacles(grounded_ ? velocity + groundAdjustment_ : velocity));
}

Vector3 Mover::BlockTallObstacles(const Vector3& velocity) const
{
    const Vector3 up = transform().up();
    const Vector3 vertical = Vector3::Project(velocity, up);
    Vector3 horizontal = velocity - vertical;
    const float dt = time().fixedDeltaTime;
    const float speed = horizontal.magnitude();
    // Also returns when the time step is 0, which protects the divisions by speed and dt below.
    if (speed * dt < 1e-6f)
        return velocity;
    const Vector3 direction = horizontal / speed;
    const Vector3 feet = transform().position();
    const float radius = capsule_->radius;
    RaycastHit hit;
    const bool blocked = PhysicsWorld::Ensure(world()).CapsuleCast(
        feet + up * (StepHeight() + radius), feet + up * (colliderHeight - radius), radius * kSweepShrink, direction,
        hit, speed * dt + kSkin + radius * (1.0f - kSweepShrink), OwnFilter());
    // A hit no higher than a step is left alone, for the ground ray to lift the body over it.
    if (!blocked || Vector3::Dot(hit.point - feet, up) <= StepHeight() + kSensorTolerance)
        return velocity;
    const Vector3 wallNormal = Vector3::ProjectOnPlane(hit.normal, up).normalized();
    const float into = -Vector3::Dot(horizontal, wallNormal);
    if (into <= 0.0f)
        return velocity;
    // Up to the wall this step, then along it.
    const float gap = std::max(0.0f, hit.distance - kSkin - radius * (1.0f - kSweepShrink));
    // Straight at a wall at 5 m/s, with radius 0.5, hit distance 0.085 and a 0.02 s step, the gap
    // is 0.04, so 2 m/s may remain and 3 are removed. With no gap only the motion along the wall
    // is left.
    const float allowedInto = gap / dt * -Vector3::Dot(direction, wallNormal);
    horizontal += wallNormal * (into - std::min(into, allowedInto));
    return horizontal + vertical;
}

void Mover::Teleport(const Vector3& position)
{
    transform().SetPosition(position);
    // Drops the speed from before the jump; the ground state stays as it was until the next
    // CheckForGround.
    body_->SetVelocity(Vector3::zero());
}

Vector3 Mover::GetVelocity() const { return body_->velocity(); }

} // namespace engine
