#include "PlayerLevelFixture.h"

#include "persistence/SaveTemplate.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/RectTransform.h"
#include "player/CustomizeControls.h"
#include "player/DragAndDropButton.h"
#include "player/ResetButtonPosition.h"
#include "player/SyncButtonPosWithSave.h"
#include "support/ContentFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace player_tests;
using slowfire::ButtonType;
using slowfire::SaveTemplate;
using slowfire::SyncButtonPosWithSave;

namespace {

// The rig's HUD buttons and the layout editor over them, with the save record on a real
// folder: the record is loaded before the level, as the game controller does. Launch starts
// the application again (content, world and all) on the same folder.
class ControlLayoutTest : public testing::Test {
protected:
    void Launch(bool loadSave = true)
    {
        // On a second launch the old world has to go before the content its objects point at is
        // replaced.
        world.reset();
        content = std::make_unique<testsupport::ContentFixture>();
        ASSERT_TRUE(content->Load(testsupport::GameContentFolder())) << content->lastError();
        save = content->Find<SaveTemplate>("PlayerSave");
        ASSERT_NE(save, nullptr);
        save->UseDataFolder(folder);
        if (loadSave)
            save->Load(false);
        // The hook runs after the load and before the scene, so a place it writes isn't
        // overwritten by the file and is there when the buttons start.
        if (beforeLevel)
            beforeLevel(*save);
        world = std::make_unique<engine::World>();
        script = std::make_unique<engine::ScriptedInput>(*world);
        engine::Screen::Ensure(*world).SetResolution(1920, 1080);
        ASSERT_NE(content->LoadScene(*world, "PlatformTest", engine::LoadSceneMode::Additive), nullptr)
            << content->lastError();
        world->StepFrames(5, kFrame);
        controls = world->FindObjectOfType<slowfire::CustomizeControls>();
        ASSERT_NE(controls, nullptr);
    }

    // The fire button itself (standIn false) or its stand-in in the editor (true).
    engine::RectTransform* FireButton(bool standIn) const
    {
        for (SyncButtonPosWithSave* sync : world->FindObjectsOfType<SyncButtonPosWithSave>(true))
            if (sync->currentButtonType == ButtonType::Fire &&
                (sync->GetComponent<slowfire::DragAndDropButton>() != nullptr) == standIn)
                return sync->GetComponent<engine::RectTransform>();
        return nullptr;
    }

    // A finger presses 'button' near its pivot corner and drags it to 'to' in a few moves.
    void Drag(const engine::RectTransform& button, Vector2 to)
    {
        // The press lands 60 pixels left of and above the pivot, but the finger ends on 'to'
        // itself, and a test expects the pivot there, so the offset isn't kept during the drag.
        const Vector2 from = button.screenPosition() + Vector2{-60.0f, 60.0f};
        script->TouchDown(3, from);
        world->Step(kFrame);
        for (int step = 1; step <= 5; ++step) {
            script->TouchMove(3, from + (to - from) * (static_cast<float>(step) / 5.0f));
            world->Step(kFrame);
        }
        script->TouchUp(3);
        world->Step(kFrame);
    }

    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    std::function<void(SaveTemplate&)> beforeLevel;
    // The content outlives the world, whose objects point at its assets.
    std::unique_ptr<testsupport::ContentFixture> content;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ScriptedInput> script;
    SaveTemplate* save = nullptr;
    slowfire::CustomizeControls* controls = nullptr;
};

TEST_F(ControlLayoutTest, ADraggedFireButtonIsSavedAndComesBackAfterARestart)
{
    Launch();
    controls->ActivateCustomMenu();
    engine::RectTransform* standIn = FireButton(true);
    ASSERT_NE(standIn, nullptr);
    ASSERT_TRUE(standIn->gameObject().activeInHierarchy());
    Drag(*standIn, {700.0f, 500.0f});
    const Vector2 placed = standIn->anchoredPosition;
    EXPECT_NEAR(standIn->screenPosition().x, 700.0f, 1.0f);
    EXPECT_NEAR(standIn->screenPosition().y, 500.0f, 1.0f);
    EXPECT_FLOAT_EQ(save->fireButtonPosX, placed.x);
    EXPECT_FLOAT_EQ(save->fireButtonPosY, placed.y);
    controls->DeactivateCustomMenu();
    FireButton(false)->GetComponent<SyncButtonPosWithSave>()->UpdateButtonPos();
    EXPECT_EQ(FireButton(false)->anchoredPosition, placed);
    ASSERT_TRUE(save->Save());
    // The relaunch reads the record back from this folder, so it has to be written out by then.
    save->Flush();

    // The script refers to the old world, which Launch destroys before it makes a new script.
    script.reset();
    Launch(); // the application starts again, the record read from the file
    EXPECT_EQ(FireButton(false)->anchoredPosition, placed);
}

TEST_F(ControlLayoutTest, AButtonDraggedOffTheScreenStaysOnIt)
{
    Launch();
    controls->ActivateCustomMenu();
    engine::RectTransform* standIn = FireButton(true);
    // The target is past the right and bottom edges, so those are the two edges checked below.
    Drag(*standIn, {3000.0f, -400.0f});
    EXPECT_LE(standIn->screenPosition().x, 1920.0f);
    EXPECT_GE(standIn->screenPosition().y, 0.0f);
}

struct StoredPlaceCase {
    const char* name;
    float x;
    float y;
    Vector2 expected; // the fire button's anchored position, bottom-right anchored on 1920 x 1080
};

// WithParamInterface adds the parameter alone, since ControlLayoutTest already brings in
// testing::Test.
class StoredPlaceTest : public ControlLayoutTest, public testing::WithParamInterface<StoredPlaceCase> {};

TEST_P(StoredPlaceTest, AStoredPlaceIsKeptOnScreenAndNoneLeavesTheDesign)
{
    beforeLevel = [](SaveTemplate& record) {
        record.fireButtonPosX = GetParam().x;
        record.fireButtonPosY = GetParam().y;
    };
    Launch(false);
    EXPECT_EQ(FireButton(false)->anchoredPosition, GetParam().expected);
}

// With a bottom-right anchor the screen runs from -1920 to 0 in x and from 0 to 1080 in y: (5000,
// -9000) is clamped to (0, 0) and (-9000, 9000) to (-1920, 1080). Zero is a valid place, so a
// missing one is marked by NaN, here in x alone, and the button stays at (-90, 90).
INSTANTIATE_TEST_SUITE_P(
    Layout, StoredPlaceTest,
    testing::Values(StoredPlaceCase{"AtZeroIsAPlace", 0.0f, 0.0f, {0.0f, 0.0f}},
                    StoredPlaceCase{"Somewhere", -500.0f, 300.0f, {-500.0f, 300.0f}},
                    StoredPlaceCase{"FarOff", 5000.0f, -9000.0f, {0.0f, 0.0f}},
                    StoredPlaceCase{"FarOffTheOtherWay", -9000.0f, 9000.0f, {-1920.0f, 1080.0f}},
                    StoredPlaceCase{"NoneStored", std::numeric_limits<float>::quiet_NaN(), 0.0f, {-90.0f, 90.0f}}),
    [](const testing::TestParamInfo<StoredPlaceCase>& info) { return std::string(info.param.name); });

TEST_F(ControlLayoutTest, ResetPutsBothButtonsAtTheRecordsDefaultsAndStoresThem)
{
    Launch();
    // Moves the button off its place first, so a reset that did nothing would fail the checks.
    save->fireButtonPosX = -700.0f;
    FireButton(false)->GetComponent<SyncButtonPosWithSave>()->UpdateButtonPos();
    world->FindObjectOfType<slowfire::ResetButtonPosition>()->ResetButtonPos();
    EXPECT_EQ(FireButton(false)->anchoredPosition, save->defaultFireButtonPos);
    EXPECT_FLOAT_EQ(save->fireButtonPosX, save->defaultFireButtonPos.x);
    EXPECT_FLOAT_EQ(save->weaponSwapButtonPosX, save->defaultWeaponSwapButtonPos.x);
}

} // namespace
