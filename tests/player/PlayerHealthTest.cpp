/*
 * Checks how the player's health starts, falls, heals and dies, and how the HUD sliders, the
 * shared variable, the screen flash and the game controller follow it. Build must run first,
 * because the component pointers are null until then; it also steps one frame, so the checks see
 * health after its first update. The tests then change health directly through Hit, Heal, OverHeal
 * or Spawn and read the fields straight after, stepping the world only where the trailing slider
 * needs time.
 */
#include "flow/GameManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Slider.h"
#include "player/PlayerHealth.h"
#include "records/PlayerPerks.h"
#include "core/FloatVariable.h"
#include "time/ScreenColorEffect.h"
#include "ui/PlayerHealthBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using slowfire::PlayerHealth;
using slowfire::PlayerPerks;

constexpr float kFrame = 1.0f / 60.0f;

// The player's health with its HUD bar (two sliders), its save record and perk set, in a real
// world with the game controller and the screen flash.
class PlayerHealthTest : public testing::Test {
protected:
    // The defaults give a player with nothing saved, no perk and god mode off, which starts at 100
    // of 100. The save record and the perks are filled before the world is built, and the pointers
    // to them are set before EndBuild, so they are in place by the first frame.
    void Build(float savedHealth = 0.0f, bool maxHealthPerk = false, bool godMode = false)
    {
        save.savedHealth = savedHealth;
        if (maxHealthPerk)
            perks.UnlockPerk(PlayerPerks::PerkType::MaxHealthBonus);
        world.BeginBuild();
        game = world.CreateGameObject("GameManager")->AddComponent<slowfire::GameManager>();
        world.CreateGameObject("Flash")->AddComponent<slowfire::ScreenColorEffect>();
        BuildBar();
        health = world.CreateGameObject("Player")->AddComponent<PlayerHealth>();
        health->playerSave = &save;
        health->savedPlayerHealth = &shared;
        health->perks = &perks;
        health->godMode = godMode;
        world.EndBuild();
        world.Step(kFrame);
    }

    void BuildBar()
    {
        bar = world.CreateGameObject("HealthBar")->AddComponent<slowfire::PlayerHealthBar>();
        value = world.CreateGameObject("Value")->AddComponent<engine::Slider>();
        trail = world.CreateGameObject("Trail")->AddComponent<engine::Slider>();
        value->SetValueWithoutNotify(1.0f);
        trail->SetValueWithoutNotify(1.0f);
        bar->valueSlider = value;
        bar->afterValueBar = trail;
        // With this delay and speed the trail catches up within the 120 frames, two seconds, that
        // the tests step. Slower values would need longer waits there.
        bar->shrinkTimer = 0.1f;
        bar->shrinkSpeed = 0.01f;
    }

    // Only the amount of damage varies between these tests; the other two arguments stay zero. The
    // effect on health is immediate, with no frame needed in between.
    void Hit(float damage) { health->TakeDamage(damage, 0.0f, engine::Vector3::zero()); }

    engine::World world;
    slowfire::SaveTemplate save;
    slowfire::FloatVariable shared;
    PlayerPerks perks;
    slowfire::GameManager* game = nullptr;
    PlayerHealth* health = nullptr;
    slowfire::PlayerHealthBar* bar = nullptr;
    engine::Slider* value = nullptr;
    engine::Slider* trail = nullptr;
};

struct SavedHealthCase {
    const char* name;
    float saved;
    float expected;
};

class SavedHealthTest : public PlayerHealthTest, public testing::WithParamInterface<SavedHealthCase> {};

TEST_P(SavedHealthTest, TheFirstFrameKeepsTheSavedHealth)
{
    Build(GetParam().saved);
    EXPECT_FLOAT_EQ(health->currentHealth, GetParam().expected);
    EXPECT_FLOAT_EQ(health->maxHealth, 100.0f);
    // The shared variable and the bar's currentValue hold health points, such as 60, while the
    // sliders hold the fraction of the maximum, such as 0.6.
    EXPECT_FLOAT_EQ(shared.RuntimeValue, GetParam().expected);
    EXPECT_FLOAT_EQ(bar->currentValue, GetParam().expected);
}

// Zero, a negative number and NaN all count as nothing saved and give a full 100. A saved 130 is
// kept although it lies above the maximum.
INSTANTIATE_TEST_SUITE_P(
    PlayerHealth, SavedHealthTest,
    testing::Values(SavedHealthCase{"NoneSavedIsFull", 0.0f, 100.0f}, SavedHealthCase{"Some", 60.0f, 60.0f},
                    SavedHealthCase{"OverHealed", 130.0f, 130.0f}, SavedHealthCase{"Negative", -5.0f, 100.0f},
                    SavedHealthCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 100.0f}),
    [](const testing::TestParamInfo<SavedHealthCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerHealthTest, GodModeIgnoresDamageAndStartsAtTwentyFive)
{
    Build(60.0f, false, true);
    // God mode overrides the saved 60, and the hit of 10 that follows takes nothing off.
    EXPECT_FLOAT_EQ(health->currentHealth, 25.0f);
    Hit(10.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 25.0f);
}

TEST_F(PlayerHealthTest, ARespawnKeepsThePerksMaximumAndFillsIt)
{
    Build(0.0f, true);
    // The perk adds 50 to the base of 100.
    EXPECT_FLOAT_EQ(health->maxHealth, 150.0f);
    Hit(70.0f);
    // The hit left 150 - 70 = 80, so the refill to 150 comes from the respawn.
    health->Spawn();
    EXPECT_FLOAT_EQ(health->maxHealth, 150.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 150.0f);
    // A second respawn must not add the bonus again, which would give 200.
    health->Spawn(); // every level load
    EXPECT_FLOAT_EQ(health->maxHealth, 150.0f);
}

TEST_F(PlayerHealthTest, ARespawnAfterAnOverHealLeavesHealthAtTheMaximum)
{
    Build();
    // Health goes to 150 of 100 here, so the respawn has to lower it as well as clear the flag.
    health->OverHeal(50.0f);
    health->Spawn();
    EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
    EXPECT_FALSE(health->overHeal);
}

TEST_F(PlayerHealthTest, UnlockingTheMaximumHealthPerkRaisesBoth)
{
    Build();
    // The perk is unlocked while the player is already in the world, and both numbers rise by 50
    // with no frame stepped.
    perks.UnlockPerk(PlayerPerks::PerkType::MaxHealthBonus);
    EXPECT_FLOAT_EQ(health->maxHealth, 150.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 150.0f);
}

struct HealCase {
    const char* name;
    float before; // reached by damage from 100, or over-heal above it
    float heal;
    float after;
};

class HealTest : public PlayerHealthTest, public testing::WithParamInterface<HealCase> {};

TEST_P(HealTest, AHealTopsUpToTheMaximumAndNeverLowers)
{
    Build();
    const HealCase& c = GetParam();
    // Reaches the starting health by the two public ways: 180 is an over-heal of 80, and 40 is a
    // hit of 60.
    if (c.before > 100.0f)
        health->OverHeal(c.before - 100.0f);
    else
        Hit(100.0f - c.before);
    // No case heals by -1, so this value remains if the event is never raised.
    float heardHeal = -1.0f;
    health->updateHealth.Add(this, [&heardHeal](float, float, float healValue) { heardHeal = healValue; });
    health->Heal(c.heal);
    EXPECT_FLOAT_EQ(health->currentHealth, c.after);
    // The event carries the amount asked for, not the amount gained: from 90 a heal of 30 adds
    // only 10, yet 30 is heard.
    EXPECT_FLOAT_EQ(heardHeal, c.heal);
    // The listener refers to a local variable, so it is removed before that variable goes out of
    // scope.
    health->updateHealth.RemoveAll(this);
}

INSTANTIATE_TEST_SUITE_P(PlayerHealth, HealTest,
                         testing::Values(HealCase{"ToTheTop", 90.0f, 30.0f, 100.0f},
                                         HealCase{"BelowTheTop", 40.0f, 30.0f, 70.0f},
                                         HealCase{"OverHealedStays", 180.0f, 30.0f, 180.0f}),
                         [](const testing::TestParamInfo<HealCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerHealthTest, AnOverHealShowsAFullBarUntilDamageTakesHealthBelowTheMaximum)
{
    Build();
    Hit(20.0f);
    health->OverHeal(50.0f);
    // 100 - 20 + 50 = 130.
    EXPECT_FLOAT_EQ(health->currentHealth, 130.0f);
    EXPECT_TRUE(health->overHeal);
    world.StepFrames(120, kFrame);
    EXPECT_FLOAT_EQ(value->value(), 1.0f);
    // 130 - 20 = 110 is still above the maximum, so the flag stays; the next hit gives 90, which
    // clears it and shows 90 / 100 on the bar.
    Hit(20.0f);
    EXPECT_TRUE(health->overHeal);
    Hit(20.0f);
    EXPECT_FALSE(health->overHeal);
    EXPECT_NEAR(value->value(), 0.9f, 1e-5f);
}

TEST_F(PlayerHealthTest, DamageDropsTheBarAtOnceLetsTheTrailFollowAndFlashesTheScreen)
{
    Build();
    int flashes = 0;
    // Only transitions to 1 are counted. The event is static and outlives this test, hence the
    // removal at the end.
    slowfire::ScreenColorEffect::OnTransition.Add(this, [&flashes](int, int to, float) { flashes += to == 1 ? 1 : 0; });
    Hit(40.0f);
    EXPECT_FLOAT_EQ(value->value(), 0.6f);
    EXPECT_FLOAT_EQ(trail->value(), 1.0f);
    EXPECT_EQ(flashes, 1);
    world.StepFrames(120, kFrame);
    EXPECT_LE(trail->value(), 0.6f + 1e-5f);
    EXPECT_FALSE(bar->IsSettling());
    slowfire::ScreenColorEffect::OnTransition.RemoveAll(this);
}

TEST_F(PlayerHealthTest, DyingCallsGameOverOnce)
{
    Build();
    int gameOvers = 0;
    slowfire::GameManager::onGameOver.Add(this, [&gameOvers] { ++gameOvers; });
    // Health runs 10, -5, -20. The second hit kills; the third still lowers the number but must
    // not end the game again.
    Hit(90.0f);
    Hit(15.0f);
    Hit(15.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, -20.0f);
    EXPECT_EQ(gameOvers, 1);
    // Negative health shows as an empty slider, not as a fraction below zero.
    EXPECT_FLOAT_EQ(value->value(), 0.0f);
    world.StepFrames(200, kFrame);
    EXPECT_FALSE(bar->IsSettling()) << "an empty bar settles";
    slowfire::GameManager::onGameOver.RemoveAll(this);
}

TEST_F(PlayerHealthTest, TheDeadAreNotHealedUntilTheyRespawn)
{
    Build();
    Hit(120.0f);
    // At 100 - 120 = -20 the player is dead, so neither kind of healing changes the number; only
    // Spawn brings health back.
    health->Heal(50.0f);
    health->OverHeal(50.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, -20.0f);
    health->Spawn();
    EXPECT_FALSE(health->isDead);
    EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
}

} // namespace
