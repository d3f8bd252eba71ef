/*
 * Builds the player rig over a sound catalogue of its own and checks what the player sees and
 * hears of its movement: the falling effect, the footstep sound and the dust. A silent WAV file is
 * written to a temporary content folder before AddAwarePlayer looks the clip up, and that call has
 * to come first in a test, since it fills the pointers the checks read. Scripted touches on the
 * movement stick then drive the rig.
 */
#include "PlayerLevelFixture.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/ParticleEffect.h"
#include "support/TempFolder.h"
#include "time/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace slowfire;
using namespace player_tests;

namespace {

constexpr Vector2 kStickRight = kStickCentre + Vector2{kStickRadius, 0};

// Half a second of 16-bit mono silence as a WAV file.
std::string SilentWav()
{
    const uint32_t rate = 8000;
    const uint32_t bytes = rate; // 0.5 s of 2-byte frames
    std::string wav;
    // Writes the low byte first, as WAV fields need: put(8000, 4) gives the bytes 40 1F 00 00.
    auto put = [&wav](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    };
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put(36 + bytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(bytes, 4);
    wav.append(bytes, '\0');
    return wav;
}

// The rig in the test level, with a sound catalogue whose footstep sound is in a sound
// folder of its own.
class CharacterAwarenessTest : public PlayerLevelTest {
protected:
    CharacterAwarenessTest()
    {
        if (const char* content = std::getenv("SLOWFIRE_CONTENT"))
            previousContent = content;
        sounds.Write("sounds/footstep.wav", SilentWav()); // the rig's footstep sound
        setenv("SLOWFIRE_CONTENT", sounds.path().c_str(), 1);
    }
    // The environment belongs to the whole process, so a test run later would otherwise get this
    // fixture's folder.
    ~CharacterAwarenessTest() override
    {
        if (previousContent.empty())
            unsetenv("SLOWFIRE_CONTENT");
        else
            setenv("SLOWFIRE_CONTENT", previousContent.c_str(), 1);
    }

    void AddAwarePlayer(const Vector3& feet)
    {
        world.BeginBuild();
        auto* catalogue = world.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        catalogue->sfx.push_back({});
        catalogue->sfx.back().name = "footstep";
        catalogue->sfx.back().clip = engine::AudioSystem::Ensure(world).clips().Get("footstep");
        world.EndBuild();
        AddPlayer(feet);
        GameObject& player = body->gameObject();
        fall = &player.transform().Find("FallEffect")->gameObject();
        dust = player.transform().Find("FootstepDust")->gameObject().GetComponent<engine::ParticleEffect>();
        steps = player.GetComponent<engine::AudioSource>();
    }

    std::string previousContent;
    testsupport::TempFolder sounds;
    GameObject* fall = nullptr;
    engine::ParticleEffect* dust = nullptr;
    engine::AudioSource* steps = nullptr;
};

TEST_F(CharacterAwarenessTest, FallingEffectShowsOnlyWhileFalling)
{
    AddAwarePlayer({0, 20, 0});
    // State 2 has to hold first, or the effect check below would say nothing about falling.
    ASSERT_EQ(characterState->RuntimeValue, 2);
    EXPECT_TRUE(fall->activeSelf());
    Seconds(2.0f);
    EXPECT_FALSE(fall->activeSelf());
}

TEST_F(CharacterAwarenessTest, WalkingOnTheGroundPlaysFootstepsAndStandingStopsThem)
{
    AddAwarePlayer({0, 0, 0});
    Seconds(0.3f);
    EXPECT_FALSE(steps->isPlaying());
    script.TouchDown(1, kStickRight);
    Seconds(0.5f);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_TRUE(dust->isEmitting());
    script.TouchUp(1);
    Seconds(0.3f);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_FALSE(dust->isEmitting());
}

TEST_F(CharacterAwarenessTest, PauseSilencesTheSteps)
{
    AddAwarePlayer({0, 0, 0});
    script.TouchDown(1, kStickRight);
    Seconds(0.5f);
    ASSERT_TRUE(steps->isPlaying());
    // The finger is still down, so the silence has to come from the pause and not from a released
    // stick.
    TimeManager::isPause = true;
    world.time.timeScale = 0.0f;
    Seconds(0.1f);
    EXPECT_FALSE(steps->isPlaying());
}

} // namespace
