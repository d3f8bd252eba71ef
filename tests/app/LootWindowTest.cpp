#include "WindowedGame.h"

#include "enemies/EnemyHealth.h"
#include "platform/core/World.h"
#include "platform/gfx/PngFile.h"
#include "platform/render/Camera.h"
#include "player/PlayerRig.h"
#include "progression/LootDrop.h"

#include <string>

// Loot as the player sees it, drawn in a window of a private Xvfb as the window loop draws it.
namespace {

class LootWindowTest : public app_testing::WindowedGameTest {
protected:
    // Pixels of the Netcoins' gold.
    int GoldPixels() const
    {
        int count = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            count += pixels[i] > 170 && pixels[i + 1] > 120 && pixels[i + 1] < 215 && pixels[i + 2] < 90 ? 1 : 0;
        return count;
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

} // namespace
