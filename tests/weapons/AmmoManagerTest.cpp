#include "platform/core/World.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    int count = 0;
    void Count() { ++count; }
};

struct UseCase {
    const char* name;
    float reserve;
    bool slowMotion;
    float expectedLeft;
};

class AmmoUse : public ::testing::TestWithParam<UseCase> {
protected:
    engine::World world;
};

TEST_P(AmmoUse, ShotCostIsEightfoldInSlowMotionAndNotTakenWhenTheReserveCannotCoverIt)
{
    world.BeginBuild();
    auto* ammo = world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>();
    ammo->maxAmmo = GetParam().reserve;
    world.EndBuild();
    slowfire::TimeManager::inSlowMo = GetParam().slowMotion;

    ammo->UseAmmo(1.0f);

    EXPECT_FLOAT_EQ(ammo->totalAmmo, GetParam().expectedLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmmoUse,
                         ::testing::Values(UseCase{"Normal", 30.0f, false, 29.0f},
                                           UseCase{"SlowMotion", 30.0f, true, 22.0f},
                                           UseCase{"SlowMotionWithSevenLeft", 7.0f, true, 7.0f},
                                           UseCase{"NormalWithSevenLeft", 7.0f, false, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AmmoManagerTest, ReserveThatCannotCoverACostSaysNoAmmo)
{
    engine::World world;
    world.BeginBuild();
    auto* ammo = world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>();
    ammo->maxAmmo = 2.0f;
    world.EndBuild();
    Counter noAmmo;
    slowfire::AmmoManager::OnNoAmmo.Add(&noAmmo, &Counter::Count);

    EXPECT_TRUE(ammo->CanUseAmmo(2.0f));
    EXPECT_FALSE(ammo->CanUseAmmo(3.0f));
    EXPECT_EQ(noAmmo.count, 1);
}

} // namespace
