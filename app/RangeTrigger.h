#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Holds the guns' fire flag (TouchInputManager::Fire) while the "Fire" button of the input
// is down (the on-screen button, the mouse, F, the autoplay), until the game's touch input
// manager is in the player rig and does it.
class RangeTrigger final : public engine::Component {
public:
    void Update() override;
    void OnDisable() override;
};

} // namespace slowfire
