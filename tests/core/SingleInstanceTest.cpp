/*
 * Checks that one component at a time holds the instance role: the first keeps it, a later copy
 * removes its own object, and destruction of the holder or its world frees it.
 */
#include "core/SingleInstance.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

class Keeper : public slowfire::SingleInstance<Keeper> {};

class SingleInstanceTest : public ::testing::Test {
protected:
    engine::World world;
};

TEST_F(SingleInstanceTest, FirstCopyKeepsTheRoleAndALaterOneRemovesItsOwnObject)
{
    Keeper* first = world.CreateGameObject("first")->AddComponent<Keeper>();
    world.CreateGameObject("second")->AddComponent<Keeper>();
    // The duplicate's object must be gone after one step.
    world.Step(1.0f / 60.0f);

    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_NE(world.Find("first"), nullptr);
}

TEST_F(SingleInstanceTest, RoleIsFreeAgainOnceTheInstanceIsDestroyed)
{
    engine::GameObject* first = world.CreateGameObject("first");
    first->AddComponent<Keeper>();
    world.Destroy(first);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Keeper::Instance(), nullptr);

    // A newcomer takes the free role and is not treated as a duplicate.
    Keeper* next = world.CreateGameObject("next")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), next);
}

TEST(SingleInstanceWorldTest, EachWorldStartsWithoutAnInstance)
{
    {
        engine::World world;
        world.CreateGameObject("first")->AddComponent<Keeper>();
        ASSERT_NE(Keeper::Instance(), nullptr);
    }
    // The first world ended with its scope, so Instance must not still point into it.
    engine::World fresh;
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

} // namespace
