/*
 * Checks how the audio manager plays a named sound on a source the caller supplies, how it answers
 * an unknown name, and which of two managers survives. Each test starts with a fresh world holding
 * one manager, whose list has the single sound "Shot", and a separate object carrying the source.
 */
#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest()
    {
        world.BeginBuild();
        manager = world.CreateGameObject("AudioManager")->AddComponent<slowfire::AudioManager>();
        slowfire::Sound shot;
        shot.name = "Shot";
        shot.clip = &clip;
        shot.volume = 0.5f;
        shot.pitch = 2.0f;
        manager->sfx.push_back(shot);
        world.EndBuild();
        source = world.CreateGameObject("gun")->AddComponent<engine::AudioSource>();
    }

    engine::World world;
    engine::LogCapture log;
    engine::AudioClip clip{"shot", 1, 100, std::vector<float>(50, 0.0f)}; // half a second
    slowfire::AudioManager* manager = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioManagerTest, NamedSoundPlaysOnTheCallersSourceWithSlightlyVariedLoudnessAndPitch)
{
    EXPECT_FLOAT_EQ(manager->PlayOneShot("Shot", source, false, false), 0.5f);

    EXPECT_TRUE(source->isPlaying());
    // Up to five percent either way: volume 0.475 to 0.525, pitch 1.9 to 2.1. The extra 1e-6
    // absorbs float rounding at the limits.
    EXPECT_NEAR(source->volume, 0.5f, 0.5f * 0.05f + 1e-6f);
    EXPECT_NEAR(source->pitch, 2.0f, 2.0f * 0.05f + 1e-6f);
    EXPECT_EQ(manager->currentSoundName, "Shot");
    EXPECT_EQ(manager->sounds.front().source.Get(), source);
}

TEST_F(AudioManagerTest, UnknownNameWarnsAndPlaysNothing)
{
    // A name missing from the list gives 0 and leaves the source silent.
    EXPECT_FLOAT_EQ(manager->PlayDelayed("Boom", source, 0.5f, false, false), 0.0f);

    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Sound: Boom not found!"));
}

TEST_F(AudioManagerTest, SecondManagerGivesWayToTheFirst)
{
    engine::GameObject* copy = world.CreateGameObject("AudioManager (2)");
    copy->AddComponent<slowfire::AudioManager>();
    // The copy is looked up only after a frame has run, by which time it must be gone.
    world.Step(1.0f / 60.0f);

    EXPECT_EQ(slowfire::AudioManager::Instance(), manager);
    EXPECT_EQ(world.Find("AudioManager (2)"), nullptr);
}

} // namespace
