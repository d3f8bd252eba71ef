/*
 * Follows a gun through the states it can have around a display stand: locked on show, in a weapon
 * box, dropped, unveiled after a delay and made uninteractable. The state is read from the gun's
 * tag, its rigidbody settings and the highlight object. The fixture builds the gun and stand
 * together and runs one frame, so each test starts from a gun already on show. A second group
 * checks which material a stand takes for a level.
 */
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "progression/LootDisplay.h"
#include "progression/LootDisplayColor.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A gun object (body, collider, highlight) on a display stand.
class LootDisplayTest : public testing::Test {
protected:
    LootDisplayTest()
    {
        world.BeginBuild();
        gun = world.CreateGameObject("Gun");
        gun->AddComponent<engine::BoxCollider>();
        body = gun->AddComponent<engine::Rigidbody>();
        // A recognisable drag is set before the stand takes hold of the gun, so the drop test can
        // tell that the gun has this value afterwards.
        body->angularDrag = 0.3f;
        item = gun->AddComponent<slowfire::Item>();
        item->onDisplay = true;
        highlight = world.CreateGameObject("Highlight");
        item->itemHighlight = highlight;
        display = world.CreateGameObject("Stand")->AddComponent<slowfire::LootDisplay>();
        // The stand needs both the gun object and its Item, and both are set before the build
        // ends.
        display->weaponToDisplay = gun;
        display->item = item;
        world.EndBuild();
        world.Step(kFrame);
    }

    engine::World world;
    engine::GameObject* gun = nullptr;
    engine::GameObject* highlight = nullptr;
    engine::Rigidbody* body = nullptr;
    slowfire::Item* item = nullptr;
    slowfire::LootDisplay* display = nullptr;
};

TEST_F(LootDisplayTest, AGunOnAStandIsHeldInPlaceLockedAndUnlit)
{
    EXPECT_EQ(gun->tag(), "LockItem");
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::kFreezePosition);
    // On a stand the gun is frozen but can still be hit by collision queries and contacts; the
    // weapon box test expects the opposite.
    EXPECT_TRUE(body->detectCollisions);
    EXPECT_FALSE(highlight->activeSelf());
}

TEST_F(LootDisplayTest, AGunInABoxTouchesNothingAndIsCollectable)
{
    item->DisplayInWeaponBox();
    EXPECT_EQ(gun->tag(), "Item");
    EXPECT_FALSE(body->detectCollisions);
    EXPECT_FALSE(item->CheckOnDisplay());
}

TEST_F(LootDisplayTest, DroppedFromAStandItFallsFreely)
{
    item->DropWeapon(true, false);
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::kFreezeNone);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.3f);
}

TEST_F(LootDisplayTest, TheUnveiledGunBecomesTakeableOnlyAfterTheSpinDelay)
{
    // The gun must be allowed to be taken, as this test expects the unveiling to end with the tag
    // "Item".
    item->canBeTaken = true;
    gun->SetActive(false);
    display->spinDelay = 1.0f;
    display->PlayAnimAtion();
    EXPECT_TRUE(gun->activeSelf());
    // Thirty frames are 0.5 s, still inside the 1 s delay. Forty more make 70 frames, about 1.17
    // s, which is past it.
    world.StepFrames(30, kFrame);
    EXPECT_EQ(gun->tag(), "LockItem");
    world.StepFrames(40, kFrame);
    EXPECT_EQ(gun->tag(), "Item");
    EXPECT_TRUE(highlight->activeSelf());
}

TEST_F(LootDisplayTest, AnUninteractableGunIsUntaggedUntilSwitchedBack)
{
    item->ToggleInteractable(false);
    EXPECT_EQ(gun->tag(), "Untagged");
    // Switching back does not restore the "LockItem" tag the gun had on the stand: it becomes a
    // collectable "Item" and no longer counts as on display.
    item->ToggleInteractable(true);
    EXPECT_EQ(gun->tag(), "Item");
    EXPECT_FALSE(item->CheckOnDisplay());
}

struct ColourCase {
    const char* name;
    int level;
    // Index into the material table, which counts from 0 while levels count from 1.
    int material;
};

class StandColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(StandColourTest, TheStandTakesItsLevelsMaterialAndTheNearestOutsideTheTable)
{
    engine::Material levels[3];
    engine::World world;
    world.BeginBuild();
    auto* colour = world.CreateGameObject("Stand")->AddComponent<slowfire::LootDisplayColor>();
    auto* mesh = world.CreateGameObject("Mesh")->AddComponent<engine::Renderer>();
    colour->lvlMaterials = {&levels[0], &levels[1], &levels[2]};
    colour->meshes = {mesh};
    world.EndBuild();
    colour->UpdateColor(GetParam().level);
    // Compares addresses, so the mesh must use the table's own material and not a copy of it.
    EXPECT_EQ(mesh->sharedMaterial, &levels[GetParam().material]);
}

// Level 2 gives index 1. Level 0 would give -1 and is held at 0; level 9 would give 8 and is held
// at 2, the last of three.
INSTANTIATE_TEST_SUITE_P(Loot, StandColourTest,
                         testing::Values(ColourCase{"Two", 2, 1}, ColourCase{"ZeroTakesTheFirst", 0, 0},
                                         ColourCase{"NineTakesTheLast", 9, 2}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

} // namespace
