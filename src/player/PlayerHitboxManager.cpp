/*
 * Drops the player's collider to the dive height while the walker's state is airborne, then grows
 * it back over several frames. UpdateHitBox shrinks it and clears isStandingUp; Update waits in
 * that state for stick input, and once wantToStandingUp is set the growth runs on even if the
 * stick is let go.
 */
#include "player/PlayerHitboxManager.h"

#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Mover.h"

namespace slowfire {

namespace {
constexpr int kFalling = 2;
constexpr int kJumping = 4;
} // namespace

// Without a designer-set mover, the one the walker on this object made.
void PlayerHitboxManager::Start()
{
    if (!playerMover)
        playerMover = GetComponent<engine::Mover>();
    if (engine::Mover* mover = playerMover.Get())
        defaultHeight = mover->colliderHeight;
}

void PlayerHitboxManager::UpdateHitBox()
{
    if (!characterState)
        return;
    const int state = characterState->RuntimeValue;
    // States 2, 3 and 4 shrink the collider; 1 or 5 leaves it as it is.
    if (state < kFalling || state > kJumping)
        return;
    SetHeight(diveHitboxHeight);
    isStandingUp = false;
}

void PlayerHitboxManager::Update()
{
    if (!wantToStandingUp) {
        if (lerping || isStandingUp || !StickMoved())
            return;
        timeElapsed = 0.0f;
        wantToStandingUp = true;
    }
    if (timeElapsed < standUpDuration) {
        timeElapsed += time().unscaledDeltaTime;
        const float grown = engine::Mathf::Clamp(timeElapsed / standUpDuration, 0.0f, 1.0f);
        // With the defaults and a standing height of 1.85, 0.5 s gives grown = 0.25 and a height
        // of 0.05 + 0.25 * 1.8 = 0.5.
        SetHeight(diveHitboxHeight + grown * (defaultHeight - diveHitboxHeight));
        lerping = true;
        return;
    }
    SetHeight(defaultHeight);
    lerping = false;
    wantToStandingUp = false;
    isStandingUp = true;
}

bool PlayerHitboxManager::StickMoved() const
{
    const engine::Input& input = engine::Input::Ensure(world());
    return input.GetAxisRaw(verticalInput) != 0.0f || input.GetAxisRaw(horizontalInput) != 0.0f;
}

void PlayerHitboxManager::SetHeight(float height)
{
    if (engine::Mover* mover = playerMover.Get())
        mover->SetColliderHeight(height);
}

} // namespace slowfire
