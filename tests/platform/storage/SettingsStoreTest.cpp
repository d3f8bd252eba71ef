/*
 * Checks that typed settings are kept by key, saved to one JSON file and loaded again. A store
 * reads its file when it is constructed and writes it at Save, so the tests play a restart by
 * making a second store on the same folder. Values that cannot be used, in a call or in the file,
 * are logged and do not disturb the others.
 */
#include "platform/core/LogCapture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    testsupport::TempFolder temp;
    DataFolder folder{temp.path()};
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart)
{
    {
        // The inner scope ends this store, so the values checked below can only have come from the
        // file.
        SettingsStore settings(folder);
        settings.SetInt("QualityLevel", 2);
        settings.SetFloat("VolumeLevel", 0.1f);
        settings.SetFloat("TouchpadAimSensitivity", 1.0f);
        settings.SetString("EQUIPPED_CHARACTER", "Rook");
        ASSERT_TRUE(settings.Save());
    }
    SettingsStore settings(folder);
    EXPECT_EQ(settings.GetInt("QualityLevel", -1), 2);
    EXPECT_EQ(settings.GetFloat("VolumeLevel", -1.0f), 0.1f);
    EXPECT_EQ(settings.GetFloat("TouchpadAimSensitivity", -1.0f), 1.0f); // stays a float
    EXPECT_EQ(settings.GetString("EQUIPPED_CHARACTER"), "Rook");
}

TEST_F(SettingsStoreTest, MissingKeysAndValuesOfAnotherTypeReadAsTheDefault)
{
    SettingsStore settings(folder);
    settings.SetInt("ControlType", 1);
    settings.SetString("PLAYER_LEVEL", "seven");
    EXPECT_EQ(settings.GetInt("AimControl", 5), 5);
    // The stored integer 1 is not converted to 1.0: a read of another type gives the caller's
    // default, just as a missing key does.
    EXPECT_EQ(settings.GetFloat("ControlType", 0.5f), 0.5f);
    EXPECT_EQ(settings.GetString("ControlType", "none"), "none");
    EXPECT_EQ(settings.GetInt("PLAYER_LEVEL", 3), 3);
    EXPECT_TRUE(settings.HasKey("ControlType"));
    EXPECT_FALSE(settings.HasKey("AimControl"));
}

TEST_F(SettingsStoreTest, DeletedKeysStayDeletedAfterSave)
{
    {
        SettingsStore settings(folder);
        settings.SetInt("PLAYER_XP", 40);
        settings.SetInt("PLAYER_LEVEL", 2);
        // Saved once with both keys, so that the second save has to remove a key that is already
        // in the file.
        settings.Save();
        settings.DeleteKey("PLAYER_XP");
        settings.Save();
    }
    SettingsStore settings(folder);
    EXPECT_FALSE(settings.HasKey("PLAYER_XP"));
    EXPECT_EQ(settings.GetInt("PLAYER_LEVEL"), 2);
    settings.DeleteAll();
    // DeleteAll takes effect in memory at once; no Save is needed for the store itself to see it.
    EXPECT_FALSE(settings.HasKey("PLAYER_LEVEL"));
}

TEST_F(SettingsStoreTest, DamagedFileIsLoggedAndReadAsEmpty)
{
    // The text breaks off after the comma, as a file cut short would.
    folder.Write(std::string(SettingsStore::kFileName), "{\"QualityLevel\": 2,");
    LogCapture log;
    SettingsStore settings(folder);
    EXPECT_FALSE(settings.HasKey("QualityLevel"));
    EXPECT_TRUE(log.Contains("The settings file 'settings.json' is damaged"));
    settings.SetInt("QualityLevel", 1);
    // A damaged file must not block later use: the next save replaces it, and a new store reads
    // the value back.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(SettingsStore(folder).GetInt("QualityLevel"), 1);
}

// JSON writes NaN and infinity as null, which would lose the key at the next load.
TEST_F(SettingsStoreTest, NaNAndInfinityAreRefusedAndTheOldValueKept)
{
    for (const float refused : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()}) {
        SettingsStore settings(folder);
        settings.SetFloat("VolumeLevel", 0.5f);
        // The capture starts after the valid 0.5 is set, so the one warning counted belongs to the
        // refused value.
        LogCapture log;
        settings.SetFloat("VolumeLevel", refused);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << refused;
        EXPECT_EQ(settings.GetFloat("VolumeLevel"), 0.5f) << refused;
        ASSERT_TRUE(settings.Save());
        // A new store shows that the old value also reached the file, not only that it stayed in
        // memory.
        EXPECT_EQ(SettingsStore(folder).GetFloat("VolumeLevel"), 0.5f) << refused;
    }
}

TEST_F(SettingsStoreTest, FloatOutsideTheFloatRangeInTheFileIsIgnoredWithAWarning)
{
    // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38. Only that key
    // is dropped; its neighbour still loads.
    folder.Write(std::string(SettingsStore::kFileName), R"({"VolumeLevel": 1e39, "MusicLevel": 0.25})");
    LogCapture log;
    SettingsStore settings(folder);
    EXPECT_FALSE(settings.HasKey("VolumeLevel"));
    EXPECT_EQ(settings.GetFloat("MusicLevel"), 0.25f);
    EXPECT_TRUE(log.Contains("The setting 'VolumeLevel' in 'settings.json' is outside the range of a float"));
}

} // namespace
