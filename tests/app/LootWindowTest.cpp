#include "WindowedGame.h"

#include "core/SpriteVariable.h"
#include "enemies/EnemyHealth.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/ui/Image.h"
#include "platform/gfx/PngFile.h"
#include "platform/render/Camera.h"
#include "player/PlayerRig.h"
#include "progression/LootDrop.h"
#include "progression/UnlockWeaponPopUp.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <string>

// Loot as the player sees it, drawn in a window of a private Xvfb as the window loop draws it.
namespace {

class LootWindowTest : public app_testing::WindowedGameTest {
protected:
    // Pixels of the Netcoins' and the pop-up's gold, in the columns from x0 on.
    int GoldPixels(int x0 = 0) const
    {
        int count = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const bool gold = pixels[i] > 170 && pixels[i + 1] > 120 && pixels[i + 1] < 215 && pixels[i + 2] < 90;
            count += gold && static_cast<int>(i / 4 % kWidth) >= x0 ? 1 : 0;
        }
        return count;
    }
    // The level-completed screen with the unlock pop-up showing 'icon' as the gun unlocked.
    int PopUpGoldWith(const char* icon)
    {
        game.content().Find<slowfire::SpriteVariable>("WeaponUnlockIcon")->RuntimeValue = {icon};
        for (slowfire::UnlockWeaponPopUp* popUp : game.world().FindObjectsOfType<slowfire::UnlockWeaponPopUp>())
            popUp->DisplayPopUp();
        Play(0.1f);
        Draw();
        return GoldPixels(kWidth * 3 / 4);
    }
};

// An enemy's own drop, a few steps ahead of the player, settles on the floor in plain view
// (the levels' floors are on the ground layer). The frame is left in the test folder.
TEST_F(LootWindowTest, AnEnemysDropLiesGoldOnTheFloorAhead)
{
    slowfire::LootDrop* drop = nullptr;
    for (slowfire::EnemyHealth* enemy : game.world().FindObjectsOfType<slowfire::EnemyHealth>())
        if (const engine::Transform* drops = enemy->transform().Find("Drops"))
            drop = drops->gameObject().GetComponent<slowfire::LootDrop>();
    ASSERT_NE(drop, nullptr) << "the headquarters' enemies carry their drop";
    Draw();
    const int before = GoldPixels();

    const engine::Transform& eye = game.world().FindObjectOfType<slowfire::PlayerRig>()->camera->transform();
    engine::Vector3 ahead = eye.forward();
    ahead.y = 0.0f;
    drop->transform().SetPosition(eye.position() + ahead.normalized() * 4.5f);
    for (int roll = 0; roll < 3; ++roll)
        drop->DropLoot();
    Play(0.5f);
    Draw();
    engine::PngFile::Write(::testing::TempDir() + "LootWindowTest_drop.png", kWidth, kHeight, pixels);
    EXPECT_GT(GoldPixels() - before, 30) << "Netcoins in view";
}

// The unlock pop-up draws the gun's icon from its boxes: a silhouette, less than the plain
// square an image without a known sprite fills, more than no icon at all.
TEST_F(LootWindowTest, TheUnlockPopUpDrawsTheGunsSilhouette)
{
    slowfire::UIManager::Instance()->SwitchScreens(slowfire::GameManager::Instance()->LevelCompleted.Get());
    const int silhouette = PopUpGoldWith("Icon_Shotgun");
    engine::PngFile::Write(::testing::TempDir() + "LootWindowTest_popup.png", kWidth, kHeight, pixels);
    const int square = PopUpGoldWith("NoSuchShape");
    for (slowfire::UnlockWeaponPopUp* popUp : game.world().FindObjectsOfType<slowfire::UnlockWeaponPopUp>())
        if (popUp->weaponIconHolder)
            popUp->weaponIconHolder->gameObject().SetActive(false);
    Play(0.1f);
    Draw();
    const int none = GoldPixels(kWidth * 3 / 4);
    EXPECT_GT(silhouette, none + 100);
    EXPECT_LT(silhouette, square - 500);
}

} // namespace
