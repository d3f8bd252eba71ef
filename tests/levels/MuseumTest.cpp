/*
 * Builds a museum by hand, without content files, and measures when its stands open after a body
 * enters the trigger volume. The save's unlock level decides how many stands open, one after
 * another in real time, and the guns on the others are told how many levels are still to go. A
 * test sets the save first, steps the world, drops a body in and then watches the glows frame by
 * frame.
 */
#include "core/IntVariable.h"
#include "levels/Museum.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "progression/LootDisplay.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStands = 6;
constexpr float kDelay = 0.5f; // real seconds between stands
constexpr int kRate = 3;       // levels per unlock
constexpr int kDone = 1;       // levels towards the next one

// Stand 0 opens even at unlock level 0, so the number opened is the level plus one, capped at the
// six stands: 3 gives 4, 5 gives 6, and 6 still gives 6.
struct GalleryCase {
    const char* story;
    int weaponUnlockLevel;
    int opened; // stands that open, in order
};

// A gallery of six stands, each a glow that its opening shows and a gun on display, behind a
// volume that a body drops into.
class MuseumTest : public testing::TestWithParam<GalleryCase> {
protected:
    MuseumTest()
    {
        engine::PhysicsWorld::Ensure(world);
        levelCount.RuntimeValue = kDone;
        levelCountToUnlock.RuntimeValue = kRate;
        engine::GameObject* volume = world.CreateGameObject("Museum");
        // Kept inactive until its fields are filled in, so that no start-up code of the museum can
        // run with a null save or without its displays.
        volume->SetActive(false);
        volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
        volume->GetComponent<engine::BoxCollider>()->size = {10.0f, 3.0f, 10.0f};
        museum = volume->AddComponent<slowfire::Museum>();
        museum->delay = kDelay;
        museum->playerSave = &save;
        museum->levelCount = &levelCount;
        museum->levelCountToUnlock = &levelCountToUnlock;
        for (int i = 0; i < kStands; ++i)
            museum->displays.push_back(Stand(i));
        volume->SetActive(true);
    }
    slowfire::LootDisplay* Stand(int i)
    {
        engine::GameObject* stand = world.CreateGameObject("Stand " + std::to_string(i));
        // The volume reaches from -5 to 5 along z, so stands at z = 20 are clear of it and cannot
        // set it off.
        stand->transform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 20.0f});
        engine::GameObject* glow = world.CreateGameObject("Glow");
        glow->transform().SetParent(&stand->transform(), false);
        // Hidden at first, so the moment it becomes active marks the opening of the stand.
        glow->SetActive(false);
        engine::GameObject* gun = world.CreateGameObject("Gun");
        gun->transform().SetParent(&stand->transform(), false);
        auto* item = gun->AddComponent<slowfire::Item>();
        item->onDisplay = true;
        auto* display = stand->AddComponent<slowfire::LootDisplay>();
        display->weaponToDisplay = glow;
        display->item = item;
        glows.push_back(glow);
        guns.push_back(item);
        return display;
    }
    void DropABodyIn()
    {
        engine::GameObject* body = world.CreateGameObject("Visitor");
        body->transform().SetPosition({0.0f, 1.0f, 0.0f});
        body->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        // Trigger notices need a rigid body on one of the two sides. Being kinematic, this one
        // does not fall, and at height 1 with radius 0.4 it stays inside the volume, whose top is
        // at 1.5.
        body->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    // The real time at which each glow showed; -1 for those that never did.
    std::vector<double> OpeningTimes(float seconds)
    {
        std::vector<double> opened(kStands, -1.0);
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            world.Step(kFrame);
            for (int i = 0; i < kStands; ++i)
                if (opened[i] < 0.0 && glows[i]->activeSelf())
                    opened[i] = world.time.unscaledTime;
        }
        return opened;
    }

    engine::World world;
    slowfire::SaveTemplate save;
    slowfire::IntVariable levelCount;
    slowfire::IntVariable levelCountToUnlock;
    slowfire::Museum* museum = nullptr;
    std::vector<engine::GameObject*> glows;
    std::vector<slowfire::Item*> guns;
};

TEST_P(MuseumTest, TheUnlockedStandsOpenInTurnAndTheLockedGunsLearnTheLevelsToGo)
{
    const GalleryCase& row = GetParam();
    save.weaponUnlockLevel = row.weaponUnlockLevel;
    // At a quarter of the speed, a delay kept in scaled time would put 0.5 / 0.25 = 2 real seconds
    // between stands, far outside the tolerance checked below.
    world.time.timeScale = 0.25f; // the stands keep real time
    world.Step(kFrame);
    EXPECT_EQ(OpeningTimes(1.0f), std::vector<double>(kStands, -1.0)) << "nobody came in yet";
    DropABodyIn();
    // Six delays of 0.5 s and one second to spare: 4 s, enough for the last stand to open.
    const std::vector<double> opened = OpeningTimes(kDelay * kStands + 1.0f);
    for (int i = 0; i < kStands; ++i) {
        SCOPED_TRACE(std::string(row.story) + ", stand " + std::to_string(i));
        if (i < row.opened) {
            EXPECT_GE(opened[i], 0.0);
            if (i > 0) {
                // Openings fall on whole frames, so either end of the interval may be off by one
                // frame, hence the tolerance of two.
                EXPECT_NEAR(opened[i] - opened[i - 1], kDelay, 2 * kFrame);
            }
            EXPECT_EQ(guns[i]->levelCountToUnlock, 0);
        } else {
            EXPECT_LT(opened[i], 0.0);
            // Each stand past the unlock level costs kRate levels, less those already done. At
            // unlock level 0, stand 1 needs 1 * 3 - 1 = 2 levels and stand 5 needs 5 * 3 - 1 = 14.
            EXPECT_EQ(guns[i]->levelCountToUnlock, (i - row.weaponUnlockLevel) * kRate - kDone);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, MuseumTest,
                         testing::Values(GalleryCase{"none unlocked", 0, 1}, GalleryCase{"the start's guns", 3, 4},
                                         GalleryCase{"all unlocked", 5, 6},
                                         GalleryCase{"the unlock level past the last stand", 6, 6}));

// The gallery opens once a headquarters visit: a second visitor starts nothing more.
TEST_F(MuseumTest, TheVolumeOpensTheGalleryOnce)
{
    save.weaponUnlockLevel = 1;
    world.Step(kFrame);
    DropABodyIn();
    OpeningTimes(kDelay * kStands);
    // The museum switches its own trigger off once it has been entered, which is what keeps a
    // later visitor from starting it again.
    EXPECT_FALSE(museum->GetComponent<engine::BoxCollider>()->enabled());
    // Hidden again by hand; otherwise the glows from the first opening would be taken for a second
    // one.
    for (engine::GameObject* glow : glows)
        glow->SetActive(false);
    DropABodyIn();
    EXPECT_EQ(OpeningTimes(kDelay * kStands), std::vector<double>(kStands, -1.0));
}

} // namespace
