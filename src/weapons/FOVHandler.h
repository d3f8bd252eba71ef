#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Camera;
}

namespace slowfire {

// Eases the camera's field of view to a share of the base one, in small repeated steps on
// the game clock, until it is within a tenth of a degree.
class FOVHandler : public engine::Component {
public:
    engine::Handle<engine::Camera> mainCamera;
    float targetFOV = 0.0f; // degrees
    float speed = 1.0f;     // share of the remaining difference per second

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("mainCamera", mainCamera);
        v.Field("speed", speed);
    }

    // 'targetFOVParam' in percent of the recoiler's base field of view.
    void ChangeFOV(float targetFOVParam, float speedParam);
    // As a designer call: to 'targetFOVParam' percent at the designer's speed.
    void ChangeFOVTo(float targetFOVParam) { ChangeFOV(targetFOVParam, speed); }
    void ResetFOV();

private:
    void StepTowardsTarget();
};

} // namespace slowfire
