/*
 * Checks that a ClipPlayer plays one clip at a time by name: the default one, an explicitly played
 * one, or those queued behind it. The fixture puts a door with three clips into a World, and tests
 * step frames and then ask the player what is running and for how long. An event on the last
 * moment of Open shows whether a clip's end is reached.
 */
#include "platform/animation/ClipPlayer.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Door : public Component {
public:
    void Opened() { ++opened; }
    int opened = 0;
};

class ClipPlayerTest : public testing::Test {
protected:
    ClipPlayerTest()
    {
        object = world.CreateGameObject("Door");
        door = object->AddComponent<Door>();
        player = object->AddComponent<ClipPlayer>();
        player->clips = {Clip("Idle", 1.0f, true), Clip("Open", 0.5f, false), Clip("Close", 0.5f, false)};
        // Index 1 is Open, and the event sits exactly at its 0.5 s length, where a step that ends
        // the clip could easily skip it.
        player->clips[1].events = {{0.5f, "Opened"}};
        player->defaultClip = "Idle";
        player->AddEventHandler("Opened", door, &Door::Opened);
    }
    static AnimationClip Clip(const char* name, float length, bool loop)
    {
        AnimationClip clip;
        clip.name = name;
        clip.length = length;
        clip.loop = loop;
        return clip;
    }

    World world;
    GameObject* object = nullptr;
    Door* door = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, PlaysTheDefaultClipFromItsFirstFrame)
{
    world.StepFrames(90, kFrame);
    EXPECT_TRUE(player->IsPlaying("Idle"));
    // 90 frames are 1.5 s of a one-second loop; time() counts on instead of wrapping.
    EXPECT_NEAR(player->time(), 1.5f, 1e-4f);
    EXPECT_EQ(door->opened, 0);
}

// A pooled object back in play plays its animation from the start again.
TEST_F(ClipPlayerTest, EnabledAgainItPlaysTheDefaultClipFromItsStart)
{
    world.StepFrames(30, kFrame);
    object->SetActive(false);
    world.StepFrames(30, kFrame);
    object->SetActive(true);
    // Checked before another frame is stepped: the restart happens on activation itself.
    EXPECT_TRUE(player->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    player->playAutomatically = false;
    player->Play("Open");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Open")); // without playAutomatically it carries on
}

TEST_F(ClipPlayerTest, AClipPlaysOnceThenTheQueuedOnesInOrder)
{
    ASSERT_TRUE(player->Play("Open"));
    ASSERT_TRUE(player->PlayQueued("Close"));
    // Open lasts 30 frames. At 20 it still plays, at 40 Close is 10 frames in, and at 70 both are
    // over, leaving no current clip and an empty name.
    world.StepFrames(20, kFrame);
    EXPECT_TRUE(player->IsPlaying("Open"));
    world.StepFrames(20, kFrame);
    EXPECT_TRUE(player->IsPlaying("Close"));
    EXPECT_EQ(door->opened, 1); // the event at the clip's very end
    world.StepFrames(30, kFrame);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->currentClipName(), "");
}

TEST_F(ClipPlayerTest, AQueuedClipWaitsForALoopingOneUntilItIsReplaced)
{
    world.Step(kFrame);
    player->PlayQueued("Open");
    // Two full loops pass and the queued clip still waits, as a loop never reaches an end that
    // would release it.
    world.StepFrames(120, kFrame);
    EXPECT_TRUE(player->IsPlaying("Idle"));
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->PlayQueued("Open")); // nothing playing: starts at once
    EXPECT_TRUE(player->IsPlaying("Open"));
}

TEST_F(ClipPlayerTest, AnUnknownClipIsRefusedWithALogLine)
{
    world.Step(kFrame);
    LogCapture log;
    EXPECT_FALSE(player->Play("Explode"));
    EXPECT_TRUE(log.Contains("unknown clip \"Explode\""));
    // A refused request leaves the running clip alone.
    EXPECT_TRUE(player->isPlaying());
}

} // namespace
