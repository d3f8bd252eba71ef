/*
 * Projects between world space and pixels for one perspective view and culls spheres against it.
 * Enabling looks up the world's Screen and joins the RenderSystem's camera list, from which main()
 * gets its answer. The projections and the sphere test move points into camera space by the
 * inverse rotation, with z forward, and share TanHalfFov and the aspect ratio, so picking, drawing
 * and culling agree.
 */
#include "platform/render/Camera.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTinyDepth = 1e-6f; // keeps a point in the camera's own plane finite

} // namespace

void Camera::OnEnable()
{
    screen_ = &Screen::Ensure(world());
    RenderSystem::Ensure(world()).Add(*this);
}

void Camera::OnDisable()
{
    // Looked up without Ensure, so disabling never creates a render system just to leave it.
    if (RenderSystem* system = world().GetSystem<RenderSystem>())
        system->Remove(*this);
}

Camera* Camera::main()
{
    World* world = World::TryCurrent();
    RenderSystem* system = world ? world->GetSystem<RenderSystem>() : nullptr;
    return system ? system->mainCamera() : nullptr;
}

int Camera::pixelWidth() const
{
    return screen_ ? screen_->width() : Screen::Ensure(world()).width();
}

int Camera::pixelHeight() const
{
    return screen_ ? screen_->height() : Screen::Ensure(world()).height();
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const
{
    const Vector3 local = Quaternion::Inverse(transform().rotation()) * (worldPoint - transform().position());
    // Only the divisor is clamped, with its sign kept so a point just behind still mirrors; the z
    // returned is the true depth.
    const float depth = std::abs(local.z) < kTinyDepth ? std::copysign(kTinyDepth, local.z) : local.z;
    const float tanHalf = TanHalfFov();
    const float ndcX = local.x / (depth * tanHalf * aspect());
    const float ndcY = local.y / (depth * tanHalf);
    // With a 90 degree view the half tangent is 1, so local y 5 at depth 10 gives 0.5, which is
    // pixel 810 of 1080.
    return {(ndcX + 1.0f) * 0.5f * pixelWidth(), (ndcY + 1.0f) * 0.5f * pixelHeight(), local.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const
{
    const float tanHalf = TanHalfFov();
    const float ndcX = screenPoint.x / pixelWidth() * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / pixelHeight() * 2.0f - 1.0f;
    const Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
    const Quaternion rotation = transform().rotation();
    // The local vector has z 1, so scaling it by nearClipPlane lands exactly on the near plane;
    // normalizing it first would fall short off centre.
    return {transform().position() + rotation * (local * nearClipPlane), (rotation * local).normalized()};
}

bool Camera::SeesSphere(const Vector3& centre, float radius) const
{
    const Vector3 local = Quaternion::Inverse(transform().rotation()) * (centre - transform().position());
    if (local.z + radius < nearClipPlane || local.z - radius > farClipPlane)
        return false;
    // Side planes through the eye: a point is inside while |x| <= z * tan; the sphere's
    // reach across a plane grows with the plane's slant.
    const float tanY = TanHalfFov();
    const float tanX = tanY * aspect();
    return std::abs(local.x) <= local.z * tanX + radius * std::sqrt(1.0f + tanX * tanX) &&
           std::abs(local.y) <= local.z * tanY + radius * std::sqrt(1.0f + tanY * tanY);
}

float Camera::TanHalfFov() const
{
    // Kept above 0 because callers divide by the tangent, and below 180 because the tangent of 90
    // degrees has no finite value.
    return std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad);
}

} // namespace engine
