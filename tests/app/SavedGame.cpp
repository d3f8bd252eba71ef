/*
 * Makes the data folder a test's game runs on and puts a save in it, or reads one back. Writing
 * goes through the game's own record and content, so the file has the form the game loads.
 */
#include "SavedGame.h"

#include "GameTypes.h"
#include "persistence/SaveTemplate.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app_testing {

std::string FreshDataDir(const std::string& tag)
{
    // Null outside a running test, so call this from a test or its fixture. Suite, test name and
    // tag keep the folders apart.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("slowfire-" + std::string(test->test_suite_name()) + "-" + test->name() + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The record starts from the game's own save asset, with the values its designer gave it.
void WriteSaveWithTutorialDone(const std::string& dataDir, const std::function<void(slowfire::SaveTemplate&)>& change)
{
    engine::DataFolder folder(dataDir); // outlives the record, which writes into it
    engine::TypeRegistry types;
    slowfire::RegisterGameTypes(types);
    engine::ContentLibrary content(types);
    ASSERT_TRUE(content.Load(SLOWFIRE_SOURCE_CONTENT)) << content.lastError();
    slowfire::SaveTemplate* asset = content.Find<slowfire::SaveTemplate>("PlayerSave");
    ASSERT_NE(asset, nullptr);
    slowfire::SaveTemplate& save = *asset;
    save.UseDataFolder(folder);
    save.Load(false);
    // Set after Load, which could overwrite it, and before 'change', which may therefore still
    // undo it.
    save.tutorialCompleted = 1;
    if (change)
        change(save);
    save.Save();
    save.Flush();
}

void ReadSave(engine::DataFolder& folder, slowfire::SaveTemplate& save)
{
    save.UseDataFolder(folder);
    save.Load(false);
}

} // namespace app_testing
