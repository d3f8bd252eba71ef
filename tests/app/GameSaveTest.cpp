#include "Game.h"

#include "persistence/SaveEnvelope.h"
#include "persistence/SaveTemplate.h"
#include "platform/data/ContentLibrary.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The game's save record writes into the folder of --data-dir, and a save handed to its
// background writer is on disk once the game has quit.
TEST(GameSaveTest, TheSaveRecordWritesIntoTheDataFolderAndFinishesAtQuit)
{
    testsupport::TempFolder temp;
    {
        slowfire::Game game(1, temp.PathOf("data"), slowfire::SoundOutput::Silent);
        ASSERT_TRUE(game.Load());
        auto* save = game.content().Find<slowfire::SaveTemplate>("PlayerSave");
        ASSERT_NE(save, nullptr);
        save->Load(false);
        save->netcoinSaved = 321;
        ASSERT_TRUE(save->Save());
    }

    const std::string bytes = temp.Read("data/Bytereaver_saveData.json");
    std::string_view text;
    std::string fault;
    engine::JsonValue document;
    ASSERT_TRUE(slowfire::SaveEnvelope::Decode(bytes, text, fault)) << fault;
    ASSERT_TRUE(engine::ParseJson(text, document, fault)) << fault;
    EXPECT_EQ(document.Find("netcoinSaved")->AsInteger(), 321);
}

} // namespace
