#include "WindowedGame.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "player/PlayerRig.h"
#include "signals/EnemyProjectileSignals.h"

// The game drawn in a window of a private Xvfb, as the window loop draws it.
namespace {

class FeelWindowTest : public app_testing::WindowedGameTest {
protected:
    // Pixels of the damage arrows' red in the rows from y0 to y1 (top row 0).
    int RedPixels(int y0, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                count += pixels[i] > 180 && pixels[i + 1] < 70 && pixels[i + 2] < 70 ? 1 : 0;
            }
        return count;
    }
};

TEST_F(FeelWindowTest, AHitFromBehindDrawsARedArrowBelowTheCrosshair)
{
    Play(0.5f);
    Draw();
    const int before = RedPixels(kHeight / 2 + 40, kHeight / 2 + 120);

    const engine::Transform& eye = game.world().FindObjectOfType<slowfire::PlayerRig>()->camera->transform();
    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise(eye.position() - eye.forward() * 6.0f);
    Play(0.1f);
    Draw();
    EXPECT_GT(RedPixels(kHeight / 2 + 40, kHeight / 2 + 120) - before, 200); // the arrow, below
    EXPECT_EQ(RedPixels(kHeight / 2 - 120, kHeight / 2 - 40), 0);           // and nothing above
}

} // namespace
