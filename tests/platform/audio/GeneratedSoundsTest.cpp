/*
 * Loads the .wav files of the content folder by name through the clip library and checks that each
 * is long enough, audible and within full scale.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace engine;

namespace {

// The build synthesises the game's sounds into content/sounds; every one must load and
// carry sound.
TEST(GeneratedSoundsTest, EverySoundInTheContentFolderLoadsAndIsNotSilent)
{
    AudioClipLibrary library;
    ASSERT_TRUE(std::filesystem::is_directory(library.folder())) << library.folder();
    LogCapture log;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(library.folder())) {
        if (entry.path().extension() != ".wav")
            continue;
        // The library is asked for the bare name without the extension and adds ".wav" itself.
        const AudioClip* clip = library.Get(entry.path().stem().string());
        ASSERT_NE(clip, nullptr) << entry.path();
        EXPECT_GT(clip->length(), 0.01f) << entry.path();
        float peak = 0.0f;
        // Only the first channel is scanned, so a stereo sound must be audible there.
        for (int i = 0; i < clip->frames(); ++i)
            peak = std::max(peak, std::abs(clip->Sample(i, 0)));
        EXPECT_GT(peak, 0.1f) << entry.path();
        EXPECT_LE(peak, 1.0f) << entry.path();
        ++count;
    }
    // Without this floor an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GE(count, 60);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_NE(library.Get("music_combat_hard_1"), nullptr);
    EXPECT_GT(library.Get("music_combat_hard_1")->length(), 5.0f); // a loop, not a blip
}

} // namespace
