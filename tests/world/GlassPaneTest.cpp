/*
 * Checks a breakable window in a small hand-built world, where a renderer, a box collider and the
 * glass component share one object at (0, 1, 5). The fixture sets the pane's size and grid before
 * the build closes. Each test then shatters the pane with a blow along +z, steps the world at 60
 * frames a second and reads the pieces back to see them fly, settle or expire.
 */
#include "world/GlassPane.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

using namespace engine;
using slowfire::GlassPane;
using slowfire::GlassPiece;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GlassPaneTest : public testing::Test {
protected:
    GlassPaneTest()
    {
        world.BeginBuild();
        window = world.CreateGameObject("Window");
        window->SetTag("Brittlepane");
        window->transform().SetPosition({0, 1, 5});
        pane = window->AddComponent<Renderer>();
        paneCollider = window->AddComponent<BoxCollider>();
        glass = window->AddComponent<GlassPane>();
        glass->size = {2, 2, 0.02f};
        glass->columns = 3;
        glass->rows = 2;
        world.EndBuild();
    }

    World world;
    GameObject* window = nullptr;
    Renderer* pane = nullptr;
    BoxCollider* paneCollider = nullptr;
    GlassPane* glass = nullptr;
};

TEST_F(GlassPaneTest, ShattersOnceIntoItsGridOfPiecesThrownAlongTheBlow)
{
    ASSERT_TRUE(glass->Shatter({0, 1, 5}, {0, 0, 1}));
    EXPECT_TRUE(glass->isShattered());
    EXPECT_FALSE(pane->enabled());
    EXPECT_FALSE(paneCollider->enabled()); // nothing is left to hit
    ASSERT_EQ(glass->pieces().size(), 6u);
    // Three columns over a width of 2 make pieces 2/3 wide, so the leftmost centre is -1 + 1/3 =
    // -2/3.
    EXPECT_NEAR(glass->pieces()[0].position.x, -2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(glass->pieces()[0].size.x, 2.0f / 3.0f, 1e-4f);
    EXPECT_FALSE(glass->Shatter({0, 1, 5}, {0, 0, 1}));
    world.StepFrames(30, kFrame);
    float meanZ = 0.0f;
    for (const GlassPiece& piece : glass->pieces())
        meanZ += piece.position.z / 6.0f;
    // The pane stood at z = 5, so the pieces must average over half a unit along the blow in half
    // a second.
    EXPECT_GT(meanZ, 5.5f);
}

TEST_F(GlassPaneTest, PiecesAreRigidBodiesThatComeToRestOnTheFloor)
{
    GameObject* floor = world.CreateGameObject("Floor");
    // The floor box is 1 high and centred at -0.5, which puts its top at y = 0.
    floor->transform().SetPosition({0, -0.5f, 5});
    auto* ground = floor->AddComponent<BoxCollider>();
    ground->size = {20, 1, 20};
    ground->ApplyShapeChange();
    // Longer than the 4 seconds stepped below, so the pieces still exist when they are measured.
    glass->pieceLifetime = 10.0f;
    glass->Shatter({0, 1, 5}, {0, 0, 1});
    world.StepFrames(240, kFrame);
    ASSERT_EQ(glass->pieces().size(), 6u);
    for (const GlassPiece& piece : glass->pieces()) {
        EXPECT_GT(piece.position.y, -0.05f);
        // With two rows a piece is 1 high, so one left standing has its centre near 0.5 and one
        // lying flat is close to 0.
        EXPECT_LT(piece.position.y, 0.7f);
        EXPECT_LT(piece.velocity.magnitude(), 0.5f);
    }
    EXPECT_TRUE(window->transform().GetChild(0)->gameObject().GetComponent<Rigidbody>()->isActiveAndEnabled());
}

TEST_F(GlassPaneTest, PiecesVanishAfterTheirLifetime)
{
    glass->pieceLifetime = 1.0f;
    glass->Shatter({0, 1, 5}, {0, 0, 1});
    // 59 frames are 0.983 s, just short of the lifetime; two more make 1.017 s, just past it.
    world.StepFrames(59, kFrame);
    EXPECT_EQ(glass->pieces().size(), 6u);
    world.StepFrames(2, kFrame);
    EXPECT_TRUE(glass->pieces().empty());
    EXPECT_FALSE(window->transform().GetChild(0)->gameObject().activeSelf());
}

} // namespace
