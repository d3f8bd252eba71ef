/*
 * Steps a small world in which a health pickup and a coin pickup fly to the player, and checks
 * when they start, stop, pay out and expire. Both triggers overlap the player from the start, so
 * what decides whether the health pickup follows is the player's health. Tests change that health
 * or the follow flag between frames and then let time run. Ranges for healing and speed are
 * collapsed to one value in the fixture, which makes the results exact.
 */
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "flow/GameManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerHealth.h"
#include "progression/HealthPickup.h"
#include "progression/NetcoinPickup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using slowfire::HealthPickup;

constexpr float kFrame = 1.0f / 60.0f;

// The player (health 100 of 100) at the origin and a health pickup 3 units away whose trigger
// already reaches the player.
class PickupTest : public testing::Test {
protected:
    PickupTest()
    {
        world.BeginBuild();
        world.CreateGameObject("GameManager")->AddComponent<slowfire::GameManager>();
        engine::GameObject* player = world.CreateGameObject("Player");
        player->SetTag("Player");
        player->AddComponent<engine::SphereCollider>();
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        health = player->AddComponent<slowfire::PlayerHealth>();
        health->playerSave = &save;
        heal = AddPickup<HealthPickup>("Heal", {0.0f, 0.0f, 3.0f});
        // Equal limits leave nothing to chance: a heal is 20, so a player at 50 ends at 70.
        heal->minValue = heal->maxValue = 20.0f;
        coin = AddPickup<slowfire::NetcoinPickup>("Coin", {0.0f, 0.0f, -3.0f});
        coin->amount = 5;
        coin->netCoinAmmount = &coins;
        world.EndBuild();
        world.Step(kFrame);
        // Set after the first frame, so that each test begins with a player who needs no healing.
        health->currentHealth = health->maxHealth;
    }

    template <class T>
    T* AddPickup(const char* name, engine::Vector3 position)
    {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform().SetPosition(position);
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        // A radius of 4 at a distance of 3 covers the player's position.
        trigger->radius = 4.0f;
        T* pickup = object->AddComponent<T>();
        pickup->minSpeedModifier = pickup->maxSpeedModifier = 0.2f;
        return pickup;
    }

    void StepSeconds(float seconds)
    {
        // Runs whole frames until the sum reaches the wanted time, so it may overshoot by a frame
        // but does not stop short.
        for (float t = 0.0f; t < seconds; t += kFrame)
            world.Step(kFrame);
    }

    slowfire::SaveTemplate save;
    slowfire::IntVariable coins;
    engine::World world;
    slowfire::PlayerHealth* health = nullptr;
    HealthPickup* heal = nullptr;
    slowfire::NetcoinPickup* coin = nullptr;
};

TEST_F(PickupTest, AHealthPickupWaitsWhileThePlayerIsWholeAndHealsOnceHurt)
{
    StepSeconds(1.0f);
    EXPECT_FALSE(heal->isFollowing);
    EXPECT_FLOAT_EQ(heal->transform().position().z, 3.0f);
    health->currentHealth = 50.0f;
    // The overlap began while the player was whole, so the test sets the flag itself instead of
    // waiting for a new contact.
    heal->isFollowing = true;
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 70.0f);
    EXPECT_FALSE(heal->gameObject().activeSelf());
}

TEST_F(PickupTest, AFollowingHealthPickupStopsWhenThePlayerIsWholeAgain)
{
    health->currentHealth = 50.0f;
    heal->isFollowing = true;
    world.Step(kFrame);
    health->currentHealth = health->maxHealth;
    world.Step(kFrame);
    EXPECT_FALSE(heal->isFollowing);
}

TEST_F(PickupTest, WhileTimeStandsStillAPickupNeitherMovesNorBreaks)
{
    health->currentHealth = 50.0f;
    heal->isFollowing = true;
    // A frame then lasts zero seconds, and a speed worked out by dividing by it would turn the
    // position into infinity or NaN.
    world.time.timeScale = 0.0f;
    const engine::Vector3 before = heal->transform().position();
    StepSeconds(1.0f);
    const engine::Vector3 after = heal->transform().position();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    EXPECT_EQ(after, before);
    // The same pickup must still finish its flight, so the pause has left its state usable.
    world.time.timeScale = 1.0f;
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 70.0f);
}

TEST_F(PickupTest, EachDropDrawsAWholeHealAndLooksAsBigAsItHeals)
{
    heal->minValue = 5.0f;
    heal->maxValue = 25.0f;
    std::set<float> heals;
    for (int drop = 0; drop < 400; ++drop) {
        // Switching off and on stands for a new drop and makes the pickup draw its value again.
        heal->gameObject().SetActive(false);
        heal->gameObject().SetActive(true);
        const float value = heal->healValue;
        ASSERT_EQ(value, std::round(value));
        ASSERT_GE(value, 5.0f);
        ASSERT_LE(value, 25.0f);
        // The scale grows with the heal: 15 gives 15 / 25 + 0.3 = 0.9.
        EXPECT_NEAR(heal->transform().localScale().x, value / 25.0f + 0.3f, 1e-5f);
        heals.insert(value);
    }
    EXPECT_TRUE(heals.count(5.0f) && heals.count(25.0f)) << "the smallest (scale 0.5) and largest (1.3) come";
}

TEST_F(PickupTest, AReusedPickupKeepsItsOwnLifetime)
{
    // After 6 + 6 seconds the first timer would be past 10, but the second use is only 6 old. Five
    // more bring it to 11, beyond its own limit.
    StepSeconds(6.0f);
    heal->gameObject().SetActive(false); // collected
    heal->gameObject().SetActive(true);  // and dropped again
    StepSeconds(6.0f);
    EXPECT_TRUE(heal->gameObject().activeSelf()) << "the first use's timer would have ended it at 10 s";
    StepSeconds(5.0f);
    EXPECT_FALSE(heal->gameObject().activeSelf());
}

TEST_F(PickupTest, NetcoinsFlyToThePlayerAndCount)
{
    // The player is whole here, which holds back a health pickup but not a coin.
    StepSeconds(3.0f);
    EXPECT_EQ(coins.RuntimeValue, 5);
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

} // namespace
