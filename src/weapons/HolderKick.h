#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class Transform;
}

namespace slowfire {

// The weapon holder's kick from a shot and its return to rest. A shot starts a kick that
// lasts its kick time (scaled seconds); while it lasts, the holder's local placement is
// eased towards the kick offset and rotation, at a rate that grows while the trigger is down.
// After it, the holder eases back to its rest position; its rotation is set back at once
// unless the position is still returning, so only the position part of a kick shows.
class HolderKick {
public:
    // The holder's rest placement, taken on the gun's first frame.
    void TakeRestPosition(const engine::Vector3& localPosition) { currentPosition_ = localPosition; }
    // A shot that kicks the holder for 'seconds'.
    void Kick(float seconds) { recoilTime_ = seconds; }
    // From the first shot on, the kick animation runs every frame.
    void StartAnimating() { isAnimating_ = true; }
    // The trigger is up (or the gun cannot fire): the next kick starts slow.
    void ReleaseTrigger() { recoilLerpCoefficient_ = 0.0f; }
    // One frame of the kick, while one lasts: 'offset' and 'eulerDegrees' are one kick's
    // position and rotation, 'growthPerSecond' the rise of the easing factor.
    void Animate(engine::Transform& holder, float deltaTime, const engine::Vector3& offset,
                 const engine::Vector3& eulerDegrees, float growthPerSecond);
    // One frame of the return to rest, at 'speed' times the frame time.
    void Return(engine::Transform& holder, float deltaTime, float speed);

    bool Kicking() const { return recoilTime_ > 0.0f; }
    float RecoilTime() const { return recoilTime_; }
    float RecoilLerpCoefficient() const { return recoilLerpCoefficient_; }
    bool IsAnimating() const { return isAnimating_; }
    const engine::Vector3& CurrentPosition() const { return currentPosition_; }
    const engine::Quaternion& CurrentRotation() const { return currentRotation_; }

private:
    float recoilTime_ = 0.0f;            // kick time left
    float recoilLerpCoefficient_ = 1.0f; // 0 to 1
    bool isAnimating_ = false;
    engine::Vector3 currentPosition_;    // rest position
    engine::Quaternion currentRotation_ = engine::Quaternion::identity(); // rest rotation
    engine::Vector3 velocity_;           // of the smoothed return
};

} // namespace slowfire
