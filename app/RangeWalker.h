#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Walks the player over the range floor from the virtual axes: "Vertical" and "Horizontal"
// move, "Mouse X" turns the body, "Mouse Y" tilts the eyes (the child named "Main Camera").
// Keeps inside the range walls. Scaled time, like every body in the world.
class RangeWalker final : public engine::Component {
public:
    float moveSpeed = 4.5f;         // metres per second
    float turnDegreesPerUnit = 1.0f; // degrees per unit of "Mouse X"/"Mouse Y"
    float maxPitch = 70.0f;         // degrees up or down
    float boundsHalfWidth = 14.0f;  // metres either side of x = 0
    float boundsNear = -8.0f;       // metres, z
    float boundsFar = 26.0f;        // metres, z

    void Awake() override;
    void Update() override;

    float yaw() const { return yaw_; }

private:
    engine::Transform* eyes_ = nullptr;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

} // namespace slowfire
