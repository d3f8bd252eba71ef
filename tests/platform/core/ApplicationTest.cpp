/*
 * Checks how a world passes application pauses and quitting on to its components, and that a
 * request to quit is kept as a flag.
 */
#include "platform/core/Component.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes the application's turns.
class Watcher : public engine::Component {
public:
    std::vector<std::string> turns;
    void OnApplicationPause(bool paused) override { turns.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { turns.push_back("quit"); }
};

TEST(ApplicationTest, ThePauseIsHeardOncePerChangeAndTheQuitAtTheEnd)
{
    engine::World world;
    auto* watcher = world.CreateGameObject("watcher")->AddComponent<Watcher>();
    // The second call repeats the state already set, so it must not add another "pause" to the
    // list.
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.Quit();
    EXPECT_EQ(watcher->turns, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST(ApplicationTest, AQuitAskedForIsKeptForTheLoopToSee)
{
    engine::World world;
    // RequestQuit() must turn this flag from false to true, so the starting value is checked
    // first.
    EXPECT_FALSE(world.quitRequested());
    world.RequestQuit();
    EXPECT_TRUE(world.quitRequested());
}

} // namespace
