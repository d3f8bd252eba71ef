#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// Turns its object towards a set of Euler angles, each axis the short way round, slowing as
// it nears them.
class RotateMe : public engine::Component {
public:
    float speed = 1.0f;
    engine::Vector3 targetAngle{0.0f, 345.0f, 0.0f};
    engine::Vector3 currentAngle;

    void Start() override;
    void Update() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("speed", speed);
        v.Field("targetAngle", targetAngle);
    }
};

} // namespace slowfire
