#include "weapons/WeaponBob.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace slowfire {

namespace {

constexpr float kPositionRate = 100.0f; // share of the way to the figure per second
// Both cos(t) and sin(2t) repeat after 4 pi: wrapping there keeps the gun where it is.
constexpr float kPhaseWrap = 4.0f * engine::Mathf::PI;

} // namespace

void WeaponBob::Update()
{
    const engine::Input& input = engine::Input::Ensure(world());
    const float push = std::max(std::fabs(input.GetAxisRaw(horizontalInputAxis)),
                                std::fabs(input.GetAxisRaw(verticalInputAxis)));
    speed = std::max(maxSpeed * push, minSpeed);
}

void WeaponBob::FixedUpdate()
{
    const float step = world().time.deltaTime;
    targetPosition = {std::cos(time) * intensity.x, std::sin(2.0f * time) * intensity.y, transform().localPosition().z};
    const float share = engine::Mathf::Clamp01(step * kPositionRate);
    transform().SetLocalPosition(engine::Vector3::Lerp(transform().localPosition(), targetPosition, share));
    time += step * speed;
    if (time > kPhaseWrap)
        time -= kPhaseWrap;
}

} // namespace slowfire
