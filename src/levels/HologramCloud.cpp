/*
 * Moves an object down a fixed line over and over, with progression_ as the share covered. Start
 * puts it at a random point of the line, so particles placed together do not sink in step.
 */
#include "levels/HologramCloud.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace slowfire {

namespace {

constexpr float kLatestStart = 0.99f; // of the fall, so no particle starts at its end

} // namespace

void HologramCloud::Start()
{
    startPos_ = transform().position();
    endPos_ = startPos_ + engine::Vector3::down() * offset;
    DrawSpeeds();
    progression_ = world().random.Range(0.0f, kLatestStart);
    Place();
}

void HologramCloud::Update()
{
    const float dt = time().deltaTime;
    // At speed 0.5 a frame of 0.02 seconds adds 0.01, so the fall lasts about 2 seconds.
    progression_ += dt * speed_;
    Place();
    transform().Rotate(engine::Vector3::right() * (angularSpeed_ * dt));
    // Any overshoot is dropped: from 1.03 the next fall still begins at exactly 0.
    if (progression_ >= 1.0f) {
        DrawSpeeds();
        transform().SetPosition(startPos_);
        progression_ = 0.0f;
    }
}

void HologramCloud::DrawSpeeds()
{
    speed_ = world().random.Range(minSpeed, maxSpeed);
    angularSpeed_ = world().random.Range(minAngularSpeed, maxAngularSpeed);
}

void HologramCloud::Place()
{
    transform().SetPosition(engine::Vector3::Lerp(startPos_, endPos_, engine::Mathf::Clamp01(progression_)));
}

} // namespace slowfire
