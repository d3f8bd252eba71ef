/*
 * Checks when the walker's collider shrinks for a dive and how it returns to standing height. Each
 * test measures the standing height first, then drives the rig through scripted touches and
 * compares.
 */
#include "PlayerLevelFixture.h"

#include "platform/physics/Mover.h"
#include "player/PlayerHitboxManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace player_tests;

namespace {

// The rig's dive hit box: its collider height on the walker's mover.
class PlayerHitboxTest : public PlayerLevelTest {
protected:
    float Height() const { return body->GetComponent<engine::Mover>()->colliderHeight; }
    // Finger 2 keeps the stick apart from the reload taps, which use finger 1.
    void HoldStick() { script.TouchDown(2, kStickCentre + Vector2{0, kStickRadius}); }
    void LetGoOfStick() { script.TouchUp(2); }
};

TEST_F(PlayerHitboxTest, TheFirstStickMoveLeavesAStandingPlayerAlone)
{
    AddPlayer();
    const float standing = Height();
    HoldStick();
    float lowest = standing;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(kFrame);
        // Keeps the lowest height of all 30 frames, so a dip that recovers before the end still
        // fails.
        lowest = std::min(lowest, Height());
    }
    EXPECT_FLOAT_EQ(lowest, standing);
}

TEST_F(PlayerHitboxTest, ADiveShrinksTheColliderUntilTheStickMovesThenItGrowsBackOverTwoRealSeconds)
{
    AddPlayer();
    const float standing = Height();
    DoubleTapReload();
    Seconds(2.0f);
    const float diving = body->GetComponent<slowfire::PlayerHitboxManager>()->diveHitboxHeight;
    ASSERT_LT(diving, standing);
    EXPECT_FLOAT_EQ(Height(), diving) << "shrunk in the air, still low after landing";
    HoldStick();
    world.time.timeScale = 0.5f; // the stand-up runs on real time
    Seconds(1.0f);
    EXPECT_GT(Height(), diving);
    EXPECT_LT(Height(), standing);
    // This makes 2.2 real seconds but only 1.1 of game time, so a stand-up on scaled time would
    // not have finished.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Height(), standing);
    LetGoOfStick();
}

} // namespace
