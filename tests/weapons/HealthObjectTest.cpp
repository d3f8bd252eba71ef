/*
 * Tests how a target loses health, dies and feeds its health bar. CountedDeaths counts calls of
 * Death, HealthLog keeps the health values sent by updateHealth, and the fixture's AddTarget makes
 * a target that is ready to be hit.
 */
#include "ui/HealthBar.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "ui/UIManager.h"
#include "platform/math/Vector3.h"
#include "world/HealthObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CountedDeaths : public slowfire::HealthObject {
public:
    int deaths = 0;
    void Death() override { ++deaths; }
};

struct HealthLog {
    std::vector<float> current;
    void Record(float currentHealth, float, float) { current.push_back(currentHealth); }
};

class HealthObjectTest : public ::testing::Test {
protected:
    CountedDeaths* AddTarget(float maxHealth)
    {
        auto* target = world.CreateGameObject("target")->AddComponent<CountedDeaths>();
        target->maxHealth = maxHealth;
        // The target takes its starting health from maxHealth in this first step, so the field has
        // to be set before it: 80 gives a currentHealth of 80.
        world.Step(1.0f / 60.0f);
        return target;
    }

    engine::World world;
};

TEST_F(HealthObjectTest, StartsAtFullHealth)
{
    EXPECT_FLOAT_EQ(AddTarget(80.0f)->currentHealth, 80.0f);
}

TEST_F(HealthObjectTest, TwoHitsOfSixtyOnAHundredDieOnceAtMinusTwentyAndLaterHitsStillCount)
{
    CountedDeaths* target = AddTarget(100.0f);
    HealthLog health;
    target->updateHealth.Add(&health, &HealthLog::Record);

    target->TakeDamage(60.0f, 1.0f, engine::Vector3::forward());
    EXPECT_EQ(target->deaths, 0);
    target->TakeDamage(60.0f, 1.0f, engine::Vector3::forward());
    EXPECT_EQ(target->deaths, 1);
    EXPECT_TRUE(target->isDead);
    EXPECT_FLOAT_EQ(target->currentHealth, -20.0f);

    // A dead target still loses health and raises updateHealth, -20 - 60 = -80, but Death is not
    // called again.
    target->TakeDamage(60.0f, 1.0f, engine::Vector3::forward());
    EXPECT_EQ(target->deaths, 1);
    EXPECT_EQ(health.current, (std::vector<float>{40.0f, -20.0f, -80.0f}));
}

TEST_F(HealthObjectTest, DamageToExactlyZeroKills)
{
    CountedDeaths* target = AddTarget(50.0f);
    // The boundary case: 50 - 50 = 0 already counts as dead, without going below zero.
    target->TakeDamage(50.0f, 0.0f, engine::Vector3::zero());
    EXPECT_EQ(target->deaths, 1);
}

engine::GameObject* BuildBar(engine::World& world)
{
    engine::GameObject* bar = world.CreateGameObject("bar");
    bar->AddComponent<slowfire::HealthBar>();
    return bar;
}

TEST_F(HealthObjectTest, FirstFrameCreatesItsBarUnderTheHudThatFollowsItsHealth)
{
    engine::Template barTemplate{"bar", BuildBar};
    auto* ui = world.CreateGameObject("UIManager")->AddComponent<slowfire::UIManager>();
    ui->GUIScreen = world.CreateGameObject("GUIScreen");
    // Both fields must be in place before the target wakes. The step after the bracket then
    // creates the bar with a maximum of 80, and the hit of 30 moves it to 50.
    world.BeginBuild();
    auto* target = world.CreateGameObject("target")->AddComponent<CountedDeaths>();
    target->maxHealth = 80.0f;
    target->healthBarTemplate = &barTemplate;
    world.EndBuild();
    world.Step(1.0f / 60.0f);

    slowfire::HealthBar* bar = target->bar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().parent(), &ui->GUIScreen->transform());
    EXPECT_FLOAT_EQ(bar->maxValue, 80.0f);
    target->TakeDamage(30.0f, 0.0f, engine::Vector3::zero());
    EXPECT_FLOAT_EQ(bar->currentValue, 50.0f);
}

} // namespace
