/*
 * Checks a HUD word and a level pickup that both belong to the time powers. The word follows a
 * gun: OVERDRIVE on a manual reload, a mark once the magazine is shot empty, and READY twenty real
 * seconds later. The pickup, touched by the player, gives the time manager the bullet-stop
 * ability, flashes the screen, shows an icon and removes itself. Both fixtures add their objects
 * to the rig's world and let its steps carry the effects through.
 */
#include "support/rig/GunRig.h"

#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "time/AbilityManager.h"
#include "time/AbilityPowerUp.h"
#include "time/ScreenColorEffect.h"
#include "time/TimeManager.h"
#include "time/UpdateSlowMoCD.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <string>

using slowfire::Weapon;
using testing_support::GunAssets;
using testing_support::GunRig;

namespace {

// The text and the component that writes it sit on one object, so hiding that object takes the
// component with it.
class SlowMotionWordTest : public testing::Test {
protected:
    SlowMotionWordTest()
    {
        world.BeginBuild();
        engine::GameObject* hud = world.CreateGameObject("SlowMoText");
        text = hud->AddComponent<engine::Text>();
        word = hud->AddComponent<slowfire::UpdateSlowMoCD>();
        word->textGUI = text;
        world.EndBuild();
        // One shot empties a magazine of one round, so FireShots(1) after the reload is enough to
        // take the word from OVERDRIVE to the cooldown.
        gun->magSize = 1;
    }

    GunAssets assets;

    engine::World world;

    GunRig rig{world, assets, GunRig::TimeScene()};
    Weapon* gun = rig.AddReadyGun();
    engine::Text* text = nullptr;
    slowfire::UpdateSlowMoCD* word = nullptr;
};

TEST_F(SlowMotionWordTest, ShowsOverdriveThenTheCooldownThenReadyTwentyRealSecondsLater)
{
    rig.ManualReload(*gun);
    EXPECT_EQ(text->text, "OVERDRIVE..");
    rig.FireShots(1);
    EXPECT_EQ(text->text, "_");
    rig.StepSeconds(19.9f);
    EXPECT_EQ(text->text, "_");
    rig.StepSeconds(0.2f);
    EXPECT_EQ(text->text, "READY");
}

TEST_F(SlowMotionWordTest, KeepsUpdatingAfterTheHudWasHiddenOnce)
{
    word->gameObject().SetActive(false);
    rig.ManualReload(*gun);
    // Hidden, the word misses the reload. The shot fired once it is back has to be enough to write
    // the cooldown.
    EXPECT_EQ(text->text, "");

    word->gameObject().SetActive(true);
    rig.FireShots(1);
    EXPECT_EQ(text->text, "_");
}

// The pickup in the level and the player walking into it, through real trigger contacts.
class AbilityPickupTest : public testing::Test {
protected:
    AbilityPickupTest()
    {
        world.BeginBuild();
        auto* game = world.CreateGameObject("GameManager")->AddComponent<slowfire::GameManager>();
        game->timeManager = rig.timeManager;
        world.CreateGameObject("ScreenColorEffect")->AddComponent<slowfire::ScreenColorEffect>();
        abilities = world.CreateGameObject("Abilities")->AddComponent<slowfire::AbilityManager>();
        abilities->abilityIcon = world.CreateGameObject("AbilityIcon")->AddComponent<engine::Image>();
        // Hidden first, so an active icon at the end can be put down to the pickup.
        abilities->abilityIcon->gameObject().SetActive(false);

        engine::GameObject* pickupRoot = world.CreateGameObject("AbilityPickup");
        pickupRoot->transform().SetPosition({0, 0, 10});
        engine::GameObject* zone = world.CreateGameObject("Zone");
        zone->transform().SetParent(&pickupRoot->transform(), false);
        zone->AddComponent<engine::SphereCollider>()->isTrigger = true;
        pickup = zone->AddComponent<slowfire::AbilityPowerUp>();
        pickup->playerTag = "Player";
        // The trigger sits on a child, so the pickup is given the root to remove; destroying the
        // zone alone would leave the root in the level.
        pickup->parent = pickupRoot;

        player = world.CreateGameObject("Player");
        player->SetTag("Player");
        player->AddComponent<engine::SphereCollider>();
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        world.EndBuild();
        slowfire::ScreenColorEffect::OnTransition.Add(
            this, [test = this](int from, int to, float duration) {
                // Transitions are strung together, with the float printed to six decimals: 0 to 3
                // over 1 reads "0>3/1.000000 ". A second flash would lengthen the string and fail
                // the comparison.
                test->flashes += std::to_string(from) + ">" + std::to_string(to) + "/" + std::to_string(duration) + " ";
            });
    }
    ~AbilityPickupTest() override { slowfire::ScreenColorEffect::OnTransition.RemoveAll(this); }

    GunAssets assets;

    engine::World world;

    GunRig rig{world, assets, GunRig::TimeScene()};
    slowfire::AbilityManager* abilities = nullptr;
    slowfire::AbilityPowerUp* pickup = nullptr;
    engine::GameObject* player = nullptr;
    std::string flashes;
};

TEST_F(AbilityPickupTest, ThePlayerTakesTheAbilityWithAFlashAndTheIconAndThePickupGoes)
{
    const engine::Handle<engine::GameObject> pickupRoot = pickup->parent;
    world.StepFrames(3, 0.02f);
    EXPECT_FALSE(rig.timeManager->HasBulletStopAbility());

    player->transform().SetPosition({0, 0, 10});
    world.StepFrames(3, 0.02f);

    EXPECT_TRUE(rig.timeManager->HasBulletStopAbility());
    EXPECT_EQ(flashes, "0>3/1.000000 ");
    EXPECT_TRUE(abilities->abilityIcon->gameObject().activeSelf());
    EXPECT_FALSE(pickupRoot);
}

TEST_F(AbilityPickupTest, SomethingElseWalkingInTakesNothing)
{
    // The tag is the one difference from the player of the test above; position and frames are the
    // same.
    player->SetTag("Enemy");
    player->transform().SetPosition({0, 0, 10});
    world.StepFrames(3, 0.02f);

    EXPECT_FALSE(rig.timeManager->HasBulletStopAbility());
    EXPECT_TRUE(flashes.empty());
    EXPECT_TRUE(pickup->parent);
}

} // namespace
