#pragma once
#include "platform/math/Vector3.h"

namespace engine {
class Scene;
}

namespace slowfire {

// The player of the game scene: a body tagged "Player" that walks, its eyes
// ("Main Camera") and the gun held in view.
class PlayerRig {
public:
    static constexpr const char* kSceneName = "Game";
    static constexpr engine::Vector3 kSpawn{0.0f, 0.0f, -5.0f};
    static constexpr float kEyeHeight = 1.7f;

    static bool Build(engine::Scene& scene);
};

} // namespace slowfire
