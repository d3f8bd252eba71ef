#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <string>

namespace slowfire {

// The gun's walking bob, on a placement of the gun holder that rests at its parent's
// origin: a figure of eight across and up, faster the further the movement axes are pushed,
// stepped with the physics. Its depth is left to the holder's kick.
class WeaponBob : public engine::Component {
public:
    std::string horizontalInputAxis = "Horizontal";
    std::string verticalInputAxis = "Vertical";
    engine::Vector3 runIntensity; // half-widths of the figure across and up
    engine::Vector3 intensity;    // in use: runIntensity from creation
    float maxSpeed = 0.0f;        // phase per second at full input
    float minSpeed = 0.0f;        // phase per second standing
    float speed = 0.0f;
    float time = 0.0f;            // the phase, 0 to 4 pi
    engine::Vector3 targetPosition;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("horizontalInputAxis", horizontalInputAxis);
        v.Field("verticalInputAxis", verticalInputAxis);
        v.Field("runIntensity", runIntensity);
        v.Field("maxSpeed", maxSpeed);
        v.Field("minSpeed", minSpeed);
    }

    void Awake() override { intensity = runIntensity; }
    void Update() override;
    void FixedUpdate() override;
};

} // namespace slowfire
