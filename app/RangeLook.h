#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Turns the player with the look axes until the game's own player rig takes over:
// "Mouse X" turns the body, "Mouse Y" tilts the eyes (the child named "Main Camera").
// Real-time input, so looking round stays quick in slow motion.
class RangeLook final : public engine::Component {
public:
    float degreesPerUnit = 1.0f; // per unit of "Mouse X"/"Mouse Y"
    float maxPitch = 70.0f;      // degrees up or down

    void Awake() override;
    void Update() override;

private:
    engine::Transform* eyes_ = nullptr;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

} // namespace slowfire
