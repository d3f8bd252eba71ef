#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Mover;
}

namespace slowfire {

class IntVariable;

// Shrinks the player's collider in the air (a dive) and grows it back over standUpDuration
// real seconds once the stick moves again. The player starts standing.
class PlayerHitboxManager : public engine::Component {
public:
    IntVariable* characterState = nullptr; // the walker's controller state
    engine::Handle<engine::Mover> playerMover;
    float diveHitboxHeight = 0.05f;
    float standUpDuration = 2.0f; // real seconds
    std::string horizontalInput = "Horizontal";
    std::string verticalInput = "Vertical";
    float defaultHeight = 0.0f; // the mover's height on the first frame
    float timeElapsed = 0.0f;
    bool lerping = false;
    bool wantToStandingUp = false;
    bool isStandingUp = true;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("characterState", characterState);
        v.Field("playerMover", playerMover);
        v.Field("diveHitboxHeight", diveHitboxHeight);
        v.Field("standUpDuration", standUpDuration);
        v.Field("horizontalInput", horizontalInput);
        v.Field("verticalInput", verticalInput);
    }

    void Start() override;
    void Update() override;

    // Answers the walker's state change: shrinks the collider while airborne.
    void UpdateHitBox();

private:
    void SetHeight(float height);
    bool StickMoved() const;
};

} // namespace slowfire
