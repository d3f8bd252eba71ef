/*
 * Plays a steady looping clip through the mixer's sfx group and checks levels, snapshots and
 * lookups by what comes out. A test sets a parameter or starts a transition, steps the world so
 * that a frame is mixed, then reads the group and output peaks. Because the signal is a constant
 * 0.5, each expected peak is 0.5 times a gain that can be worked out by hand. Parameters
 * themselves can be read back without a step.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A steady level makes the meters read the gain directly.
AudioClip SteadyClip(float level, float seconds)
{
    // The sample count is rate times seconds with the fraction cut off, so one second gives 48000
    // samples that all hold the same level.
    return AudioClip("steady", 1, 48000, std::vector<float>(static_cast<size_t>(48000 * seconds), level));
}

class AudioMixerTest : public testing::Test {
protected:
    AudioMixerTest() : audio(AudioSystem::Ensure(world)), mixer(audio.mixer())
    {
        GameObject* object = world.CreateGameObject("Speaker");
        sfx = object->AddComponent<AudioSource>();
        sfx->clip = &clip;
        // The longest run here is 90 frames, or 1.5 s, which outlasts the one-second clip, so the
        // source has to loop to keep sounding.
        sfx->loop = true;
        sfx->outputAudioMixerGroup = &mixer.sfx();
        sfx->Play();
    }

    // Members are built in this order: audio needs the world and mixer needs audio, and clip is
    // ready before the constructor body takes its address.
    World world;
    AudioSystem& audio;
    AudioMixer& mixer;
    AudioClip clip = SteadyClip(0.5f, 1.0f);
    AudioSource* sfx = nullptr;
};

// The gain is the linear factor expected for the decibels, 10^(dB/20) above the silence threshold:
// -20 dB gives 0.1 and -79 dB gives 1.122e-4.
struct LevelCase {
    const char* name;
    float decibels;
    float gain;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AudioMixerLevelTest : public AudioMixerTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(AudioMixerLevelTest, AGroupPlaysAtItsLevelInDecibels)
{
    ASSERT_TRUE(mixer.SetFloat("sfxVolume", GetParam().decibels));
    world.Step(kFrame);
    EXPECT_NEAR(audio.GroupPeak(mixer.sfx()), 0.5f * GetParam().gain, 1e-5f);
    // The levels above the group are left at 0 dB, so the output peak equals the group's.
    EXPECT_NEAR(audio.outputPeak(), 0.5f * GetParam().gain, 1e-5f);
}

// The cases close in on the cut-off at -80 dB. The formula alone would still give 1e-4 there, but
// exact silence is expected. At -79 dB the peak is about 5.6e-5, well above the 1e-5 tolerance, so
// the two cases cannot be confused.
INSTANTIATE_TEST_SUITE_P(Levels, AudioMixerLevelTest,
                         testing::Values(LevelCase{"Full", 0.0f, 1.0f}, LevelCase{"Half", -6.0206f, 0.5f},
                                         LevelCase{"Tenth", -20.0f, 0.1f},
                                         LevelCase{"JustAboveSilence", -79.0f, 1.122e-4f},
                                         LevelCase{"Silence", -80.0f, 0.0f}, LevelCase{"BelowSilence", -100.0f, 0.0f},
                                         LevelCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), 0.0f}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(AudioMixerTest, TheGeneralLevelScalesTheGroupsUnderIt)
{
    mixer.SetFloat("generalVolume", -20.0f);
    world.Step(kFrame);
    // The group's meter does not include its parent's level: it stays at 0.5 while the output
    // drops to 0.5 * 0.1 = 0.05.
    EXPECT_NEAR(audio.GroupPeak(mixer.sfx()), 0.5f, 1e-5f);
    EXPECT_NEAR(audio.outputPeak(), 0.05f, 1e-5f);
}

TEST_F(AudioMixerTest, TheCompressorLevelIsTheCeilingOfTheOutput)
{
    mixer.SetFloat("compressorLevel", -20.0f);
    world.Step(kFrame);
    // As a ceiling, -20 dB holds the 0.5 signal down to 0.1; as a plain gain it would have given
    // 0.05.
    EXPECT_NEAR(audio.outputPeak(), 0.1f, 1e-5f);
}

TEST_F(AudioMixerTest, AnUnknownParameterIsRefusedAndLogged)
{
    LogCapture log;
    // A value no parameter holds, to show that a refused read leaves the caller's variable
    // untouched.
    float value = 3.0f;
    EXPECT_FALSE(mixer.SetFloat("masterVolume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("masterVolume", value));
    EXPECT_EQ(value, 3.0f);
    EXPECT_TRUE(log.Contains("no exposed parameter \"masterVolume\""));
}

TEST_F(AudioMixerTest, ADesignerMixerTakesOverWithGroupsMatchedByPosition)
{
    AudioMixer designed;
    designed.SetFloat("sfxVolume", -6.0206f);
    // The source still points at the sfx group of the first mixer, yet it takes the level of the
    // group in the same position here: 0.5 * 0.5 = 0.25.
    audio.SetMixer(&designed);
    world.Step(kFrame);
    EXPECT_NEAR(audio.outputPeak(), 0.25f, 1e-5f);
    // Null brings back the system's own mixer, whose sfx level is still 0 dB.
    audio.SetMixer(nullptr);
    world.Step(kFrame);
    EXPECT_NEAR(audio.outputPeak(), 0.5f, 1e-5f);
}

TEST_F(AudioMixerTest, GroupsAreFoundByName)
{
    EXPECT_EQ(mixer.FindGroup("Music"), &mixer.music());
    EXPECT_EQ(mixer.FindGroup("SFX")->parent(), &mixer.general());
    // An unknown name gives null rather than some default group, so callers have to check.
    EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);
}

// Adds two snapshots: an empty one that stands for the defaults, 0 dB and pitch 1, and one that
// lowers the sfx volume and pitch.
class AudioSnapshotTest : public AudioMixerTest {
protected:
    AudioSnapshotTest()
    {
        mixer.snapshots = {{"Normal", {}}, {"Slow", {{"sfxVolume", -20.0f}, {"sfxPitch", 0.5f}}}};
        // Has to follow the assignment, since this call is what makes the mixer take in a changed
        // snapshot list; the lookups come after it.
        mixer.OnAfterDeserialize();
        normal = mixer.FindSnapshot("Normal");
        slow = mixer.FindSnapshot("Slow");
    }
    float Read(const char* name) const
    {
        // If the name is refused this stays NaN, which fails any comparison instead of passing as
        // a plausible level.
        float value = std::numeric_limits<float>::quiet_NaN();
        mixer.GetFloat(name, value);
        return value;
    }

    const AudioMixerSnapshot* normal = nullptr;
    const AudioMixerSnapshot* slow = nullptr;
};

TEST_F(AudioSnapshotTest, AWeightedBlendIsHalfWayAtItsMidpointInRealTimeDuringSlowMotion)
{
    world.time.timeScale = 0.05f;
    const std::array<const AudioMixerSnapshot*, 2> blend{normal, slow};
    const std::array<float, 2> weights{0.5f, 0.5f}; // target: -10 dB, pitch 0.75
    mixer.TransitionToSnapshots(blend, weights, 1.0f);
    world.StepFrames(30, kFrame); // half a real second, a fortieth of a scaled one
    // Half of the way from 0 to -10 dB. Driven by scaled time, the blend would be only a fortieth
    // done, at -0.25 dB.
    EXPECT_NEAR(Read("sfxVolume"), -5.0f, 1e-3f);
    EXPECT_NEAR(Read("sfxPitch"), 0.875f, 1e-4f);
    EXPECT_NEAR(audio.GroupPeak(mixer.sfx()), 0.5f * std::pow(10.0f, -5.0f / 20.0f), 2e-3f);
    world.StepFrames(30, kFrame);
    EXPECT_FALSE(mixer.isTransitioning());
    EXPECT_NEAR(Read("sfxVolume"), -10.0f, 1e-3f);
    EXPECT_NEAR(Read("sfxPitch"), 0.75f, 1e-4f);
}

TEST_F(AudioSnapshotTest, ABlendStartsFromWhereTheLastOneHadGot)
{
    const std::array<const AudioMixerSnapshot*, 1> toSlow{slow};
    const std::array<const AudioMixerSnapshot*, 1> toNormal{normal};
    const std::array<float, 1> full{1.0f};
    mixer.TransitionToSnapshots(toSlow, full, 1.0f);
    world.StepFrames(30, kFrame); // -10 dB
    // The new blend runs from the -10 dB reached so far to 0 dB, so one of its two seconds gives
    // -5 dB. Starting from the full -20 dB of the slow snapshot would give -10 dB.
    mixer.TransitionToSnapshots(toNormal, full, 2.0f);
    world.StepFrames(60, kFrame); // half way back from -10 dB
    EXPECT_NEAR(Read("sfxVolume"), -5.0f, 1e-3f);
}

TEST_F(AudioSnapshotTest, ALevelSetByHandStaysUntilClearedThenFollowsTheSnapshots)
{
    mixer.SetFloat("sfxVolume", -3.0f);
    const std::array<const AudioMixerSnapshot*, 1> toSlow{slow};
    const std::array<float, 1> full{1.0f};
    // A zero duration puts the snapshot fully in force by the next frame; only the pitch follows
    // it, as the volume is held by the value set by hand.
    mixer.TransitionToSnapshots(toSlow, full, 0.0f);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(Read("sfxVolume"), -3.0f);
    EXPECT_FLOAT_EQ(Read("sfxPitch"), 0.5f);
    mixer.ClearFloat("sfxVolume");
    // No step is needed: clearing uncovers the snapshot's value at once.
    EXPECT_FLOAT_EQ(Read("sfxVolume"), -20.0f);
}

TEST_F(AudioSnapshotTest, MismatchedOrWeightlessBlendsAreRefused)
{
    LogCapture log;
    const std::array<const AudioMixerSnapshot*, 2> blend{normal, slow};
    const std::array<float, 1> one{1.0f};
    // No weight is above zero, so there is nothing to divide the blend by.
    const std::array<float, 2> none{0.0f, -1.0f};
    mixer.TransitionToSnapshots(blend, one, 1.0f);
    mixer.TransitionToSnapshots(blend, none, 1.0f);
    EXPECT_FALSE(mixer.isTransitioning());
    // One error for each refused call, and the levels stay where they were.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FLOAT_EQ(Read("sfxVolume"), 0.0f);
}

TEST_F(AudioSnapshotTest, ASnapshotValueForNoParameterIsAnError)
{
    LogCapture log;
    mixer.snapshots.push_back({"Typo", {{"sfxVolumes", -3.0f}}});
    // The names are checked here, while the snapshots are taken in, not when one is first used.
    mixer.OnAfterDeserialize();
    EXPECT_TRUE(log.Contains("AudioMixer snapshot \"Typo\": no exposed parameter \"sfxVolumes\""));
}

TEST_F(AudioSnapshotTest, TheMixerStartsAtItsFirstSnapshot)
{
    mixer.snapshots = {{"Quiet", {{"musicVolume", -12.0f}}}};
    mixer.OnAfterDeserialize();
    // The first snapshot applies without a transition or a step, and parameters it does not name
    // keep their defaults.
    EXPECT_FLOAT_EQ(Read("musicVolume"), -12.0f);
    EXPECT_FLOAT_EQ(Read("sfxVolume"), 0.0f);
}

TEST(AudioMixerConversionTest, DecibelsBecomeLinearGains)
{
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(0.0f), 1.0f);
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(-10.4576f), 0.3f, 1e-5f);
    // Positive decibels amplify; the conversion does not stop at 1.
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(6.0206f), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-80.0f), 0.0f);
    // NaN counts as silence, so it cannot spread into the mixed samples.
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(std::nanf("")), 0.0f);
}

} // namespace
