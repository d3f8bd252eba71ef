/*
 * Checks that the slow-motion sound cue waits for its delay in real seconds although the game
 * clock is slowed. SoundFolder writes a silent WAV file and points SLOWFIRE_CONTENT at it; the
 * test then builds a world with a one-entry sound catalogue, starts slow motion and reads the
 * source's playback position. The folder has to exist before the world's audio is set up.
 */
#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "time/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using slowfire::TimeManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Appends the lowest bytes of value, least significant first, as WAV headers need: 22050 (0x5622)
// in four bytes gives 22 56 00 00.
void Put(std::vector<char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// One second of 16-bit mono silence in a fresh sound folder that the world's audio reads.
class SoundFolder {
public:
    SoundFolder() : root_(std::filesystem::temp_directory_path() / "slowfire_time_sounds")
    {
        std::filesystem::create_directories(root_ / "sounds");
        const uint32_t rate = 22050;
        std::vector<char> wav;
        wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
        // The RIFF size counts what follows its own field: 36 header bytes plus 44100 bytes of
        // samples, 44136 here.
        Put(wav, 36 + rate * 2, 4);
        wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        // A 16-byte format block: PCM, one channel, the sample rate, bytes per second, bytes per
        // sample frame, bits per sample.
        Put(wav, 16, 4);
        Put(wav, 1, 2);
        Put(wav, 1, 2);
        Put(wav, rate, 4);
        Put(wav, rate * 2, 4);
        Put(wav, 2, 2);
        Put(wav, 16, 2);
        wav.insert(wav.end(), {'d', 'a', 't', 'a'});
        Put(wav, rate * 2, 4);
        wav.resize(wav.size() + rate * 2, 0);
        // The stream is a temporary, so the file is flushed and closed when this statement ends.
        std::ofstream(root_ / "sounds" / "slowDown.wav", std::ios::binary).write(wav.data(), static_cast<long>(wav.size()));
        const char* previous = std::getenv("SLOWFIRE_CONTENT");
        // Copied at once, because the setenv below may invalidate the pointer from getenv. The
        // flag tells an unset variable from an empty one, which the destructor restores
        // differently.
        previous_ = previous ? previous : "";
        hadPrevious_ = previous != nullptr;
        setenv("SLOWFIRE_CONTENT", root_.c_str(), 1);
    }
    ~SoundFolder()
    {
        if (hadPrevious_)
            setenv("SLOWFIRE_CONTENT", previous_.c_str(), 1);
        else
            unsetenv("SLOWFIRE_CONTENT");
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path root_;
    std::string previous_;
    bool hadPrevious_ = false;
};

TEST(SlowDownSoundTest, TheCueWaitsItsDelayInRealSecondsAtTheSlowMotionScale)
{
    // Declared before the world, so it is destroyed after it and the files outlast the audio that
    // reads them.
    SoundFolder folder;
    engine::World world;
    engine::AudioSystem::Ensure(world);
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject("TimeManager");
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* catalogue = object->AddComponent<slowfire::AudioManager>();
    slowfire::Sound cue;
    cue.name = "slowDown";
    cue.clipName = "slowDown";
    cue.volumeVariance = 0.0f;
    cue.pitchVariance = 0.0f;
    catalogue->sfx.push_back(cue);
    auto* manager = object->AddComponent<TimeManager>();
    manager->slowDownSound = "slowDown";
    manager->audioSource = source;
    world.EndBuild();
    world.Step(kFrame);

    manager->DoSlowMotion();
    ASSERT_FLOAT_EQ(world.time.timeScale, 0.05f);
    world.StepFrames(5, kFrame);
    EXPECT_FLOAT_EQ(source->time(), 0.0f); // still waiting

    // Twelve frames in total are 0.2 real seconds but 0.01 scaled ones, so a delay on the game
    // clock would still be running.
    world.StepFrames(7, kFrame); // 0.2 real seconds: 0.1 of delay, then 0.1 of sound
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
}

} // namespace
