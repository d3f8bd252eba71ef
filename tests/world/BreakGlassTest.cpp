/*
 * Moves balls through the trigger of a glass pane and checks which of them break it. The fixture
 * wires the glass, the trigger box and the breaking component together, and PassThrough then steps
 * the world while a ball on a chosen layer crosses the pane. Enemy layers break it while the
 * player walks, the player's own layer does so depending on a shared state variable, and a broken
 * pane is not broken again.
 */
#include "PropRig.h"

#include "core/IntVariable.h"
#include "platform/physics/BoxCollider.h"
#include "world/GlassPane.h"
#include "world/BreakGlassOnCollision.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using slowfire::GlassPane;
using slowfire::GlassPiece;
using testing_support::PropRig;

namespace {

// Values of the player state variable. In the cases below the player breaks the pane at 2, 3 and 4
// but not at 0 and 1.
constexpr int kWalking = 0;
constexpr int kSliding = 1;
constexpr int kFalling = 2;
constexpr int kRising = 3;
constexpr int kJumping = 4;
constexpr int kPieceLayer = 20;

// A pane standing across the z axis at z = 10 with its trigger; movers come along +z.
class BreakGlassTest : public ::testing::Test, protected PropRig {
protected:
    BreakGlassTest()
    {
        world.BeginBuild();
        GameObject* pane = world.CreateGameObject("pane");
        pane->transform().SetPosition({0.0f, 0.0f, 10.0f});
        glass = pane->AddComponent<GlassPane>();
        glass->size = {4.0f, 4.0f, 0.05f};
        glass->pieceLayer = kPieceLayer;
        auto* trigger = pane->AddComponent<engine::BoxCollider>();
        trigger->size = {4.0f, 4.0f, 0.5f};
        trigger->isTrigger = true;
        breaker = pane->AddComponent<slowfire::BreakGlassOnCollision>();
        breaker->enemyLayer = kBodyLayer;
        breaker->enemyHeadLayer = kBodyLayer + 1;
        breaker->playerLayer = kPlayerLayer;
        breaker->playerState = &state;
        breaker->glass = glass;
        breaker->triggerCollider = trigger;
        world.EndBuild();
    }

    // Walks a mover through the pane in steps of half a metre.
    GameObject* PassThrough(const char* name, int layer, float fromZ = 7.0f)
    {
        GameObject* mover = AddBall(name, {0.5f, 0.0f, fromZ}, layer);
        // The trigger reaches from z = 9.75 to 10.25, so steps of 0.5 cannot jump over it. Halves
        // are exact in floating point: from 7 the ball stops at exactly 10, ends at 13 and takes
        // 13 frames.
        for (float z = fromZ; z <= 13.0f; z += 0.5f) {
            mover->transform().SetPosition({0.5f, 0.0f, z});
            world.Step(kFrame);
        }
        return mover;
    }

    slowfire::IntVariable state;
    GlassPane* glass = nullptr;
    slowfire::BreakGlassOnCollision* breaker = nullptr;
};

struct PassCase {
    const char* name;
    int layer;
    int playerState;
    bool shatters;
};

class BreakGlassByMoverTest : public BreakGlassTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(BreakGlassByMoverTest, ShattersForEnemiesAndForThePlayerOffTheGround)
{
    state.RuntimeValue = GetParam().playerState;
    GameObject* mover = PassThrough("mover", GetParam().layer);

    EXPECT_EQ(glass->isShattered(), GetParam().shatters);
    EXPECT_EQ(breaker->isDestroyed, GetParam().shatters);
    EXPECT_NEAR(mover->transform().position().z, 13.0f, 1e-4f) << "the pane's trigger stops nobody";
}

// The last row uses the jumping state, in which the player would break the pane, so the layer
// alone must prevent it.
INSTANTIATE_TEST_SUITE_P(Movers, BreakGlassByMoverTest,
                         ::testing::Values(PassCase{"EnemyBody", PropRig::kBodyLayer, kWalking, true},
                                           PassCase{"EnemyHead", PropRig::kBodyLayer + 1, kWalking, true},
                                           PassCase{"PlayerWalking", PropRig::kPlayerLayer, kWalking, false},
                                           PassCase{"PlayerSliding", PropRig::kPlayerLayer, kSliding, false},
                                           PassCase{"PlayerFalling", PropRig::kPlayerLayer, kFalling, true},
                                           PassCase{"PlayerRising", PropRig::kPlayerLayer, kRising, true},
                                           PassCase{"PlayerJumping", PropRig::kPlayerLayer, kJumping, true},
                                           PassCase{"OtherLayer", 0, kJumping, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakGlassTest, SecondMoverFindsThePaneBroken)
{
    PassThrough("enemy", kBodyLayer);
    ASSERT_TRUE(glass->isShattered());
    // Without pieces the loop below would check nothing and pass.
    ASSERT_FALSE(glass->pieces().empty());

    PassThrough("second", kBodyLayer);

    EXPECT_TRUE(breaker->isDestroyed);
    // The second pass lasts 13 frames and meets the pane about halfway. Pieces thrown again then
    // would be some 6 frames old, while untouched ones are older than the whole pass.
    for (const GlassPiece& piece : glass->pieces())
        EXPECT_GT(piece.age, 12 * kFrame) << "no piece was thrown again";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BreakGlassTest, PaneWithoutItsGlassIsLoggedAndStaysWhole)
{
    // Cleared before the first step, so the component already runs its first frame without the
    // reference.
    breaker->glass = nullptr;
    PassThrough("enemy", kBodyLayer);

    EXPECT_TRUE(log.Contains("BreakGlassOnCollision 'pane': glass or trigger not set"));
    EXPECT_FALSE(breaker->isDestroyed);
}

} // namespace
