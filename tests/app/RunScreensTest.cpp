// One game, played by the autoplay from a first start, drawn in a window of a private Xvfb at
// each screen a player meets on the way: the title, the tutorial's first panel, the
// headquarters, a fight, the level-completed screen, the perk screen and the game-over screen.
// Each picture is checked against the layout the screen stands in: its texts drawn in their
// colour inside their rectangles, its buttons filled where they stand, enemies where the camera
// sees them.
#include "Autoplay.h"
#include "WindowedGame.h"

#include "enemies/EnemyHealth.h"
#include "flow/GameManager.h"
#include "flow/PlayAnimationTitleButton.h"
#include "levels/TutorialManager.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using slowfire::GameManager;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = slowfire::Game::kFrameSeconds;

// A rectangle of the picture in pixels, top row first.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// The widget's rectangle on the picture (screen points count up from the bottom).
PixelRect RectOf(const GameObject& widget)
{
    const auto* rect = widget.GetComponent<engine::RectTransform>();
    if (!rect)
        return {};
    const auto corners = rect->ScreenCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const auto& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {std::clamp(static_cast<int>(left), 0, kWidth), std::clamp(static_cast<int>(kHeight - top), 0, kHeight),
            std::clamp(static_cast<int>(right), 0, kWidth), std::clamp(static_cast<int>(kHeight - bottom), 0, kHeight)};
}

bool Near(const uint8_t* pixel, const Color& colour, int tolerance)
{
    const float channels[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - static_cast<int>(std::lround(channels[c] * 255.0f))) > tolerance)
            return false;
    return true;
}

// The enemies' body colours (content/assets/enemies.json), lit or shaded: the same mix of
// channels at any brightness.
bool EnemyColoured(const uint8_t* pixel)
{
    static const Color kBodies[] = {{0.62f, 0.16f, 0.14f, 1.0f}, {0.20f, 0.42f, 0.26f, 1.0f}, {0.22f, 0.30f, 0.58f, 1.0f}};
    const float sum = static_cast<float>(pixel[0] + pixel[1] + pixel[2]);
    if (sum < 60.0f)
        return false;
    for (const Color& body : kBodies) {
        const float bodySum = body.r + body.g + body.b;
        const float mix[3] = {body.r / bodySum, body.g / bodySum, body.b / bodySum};
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(static_cast<float>(pixel[c]) / sum - mix[c]) < 0.04f;
        if (same)
            return true;
    }
    return false;
}

// A first start: no save yet.
class RunScreensTest : public ::testing::Test, protected app_testing::GameInWindow {
protected:
    RunScreensTest() : GameInWindow(7, kWidth, kHeight) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open("RunScreensTest"));
        autoplay_ = std::make_unique<slowfire::Autoplay>(game, 7, 3600.0f);
    }

    World& world() { return game.world(); }

    // The autoplay plays until 'reached' holds; false when 'seconds' of play pass first.
    bool PlayUntil(const std::function<bool()>& reached, float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (reached())
                return true;
            autoplay_->BeforeStep();
            game.Step(kFrame);
            autoplay_->AfterStep();
        }
        return reached();
    }
    // Time goes on with no one at the controls, for the screen's entrance to settle.
    void Wait(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame)
            game.Step(kFrame);
    }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * kWidth + x) * 4]; }
    int CountNear(const PixelRect& r, const Color& colour, int tolerance) const
    {
        int count = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                count += Near(At(x, y), colour, tolerance) ? 1 : 0;
        return count;
    }

    // The shown text that reads 'caption'; null when none shows.
    const engine::Text* ShownText(const std::string& caption)
    {
        for (const auto* text : world().FindObjectsOfType<engine::Text>())
            if (text->text == caption && text->gameObject().activeInHierarchy() && text->color.a > 0.5f)
                return text;
        return nullptr;
    }
    // A text is drawn in its colour inside its rectangle: strokes, not a filled box.
    void ExpectTextDrawn(const std::string& caption)
    {
        const engine::Text* text = ShownText(caption);
        ASSERT_NE(text, nullptr) << "no text shows \"" << caption << "\"";
        const PixelRect rect = RectOf(text->gameObject());
        const int strokes = CountNear(rect, text->color, 40);
        EXPECT_GE(strokes, 20) << "\"" << caption << "\" is not drawn in its rectangle";
        EXPECT_LT(strokes, rect.area() * 9 / 10) << "\"" << caption << "\" is a filled box";
    }
    // Each shown button under 'screen' is filled with its image's colour where it stands.
    int ExpectButtonsDrawn(const GameObject& screen)
    {
        std::vector<engine::Button*> buttons;
        screen.GetComponentsInChildren(buttons);
        int shown = 0;
        for (const auto* button : buttons) {
            const auto* image = button->GetComponent<engine::Image>();
            if (!image || !button->gameObject().activeInHierarchy() || image->color.a < 0.9f)
                continue;
            ++shown;
            const PixelRect rect = RectOf(button->gameObject());
            EXPECT_GE(CountNear(rect, image->color, 24), rect.area() / 3)
                << button->gameObject().name() << " is not filled where it stands";
        }
        return shown;
    }

    // Enemies awake in the level whose middle the camera sees, near enough to fill some pixels.
    std::vector<engine::Vector3> EnemiesInView()
    {
        std::vector<engine::Vector3> seen;
        const engine::Camera* camera = engine::Camera::main();
        if (!camera)
            return seen;
        for (const auto* enemy : world().FindObjectsOfType<slowfire::EnemyHealth>()) {
            const GameObject* aim = enemy->aimingPoint.Get();
            const engine::Vector3 middle = aim ? aim->transform().position() : enemy->transform().position();
            const engine::Vector3 point = camera->WorldToScreenPoint(middle);
            if (enemy->isDead || !enemy->gameObject().activeInHierarchy() || point.z < 1.0f || point.z > 20.0f)
                continue;
            if (point.x > 100 && point.x < kWidth - 300 && point.y > 150 && point.y < kHeight - 150)
                seen.push_back(point);
        }
        return seen;
    }

    // Where the camera sees an enemy, its body's colour fills pixels: some enemy shows.
    void ExpectEnemiesDrawn()
    {
        int best = 0;
        for (const engine::Vector3& point : EnemiesInView()) {
            const int x = static_cast<int>(point.x), y = kHeight - static_cast<int>(point.y);
            const PixelRect around{std::max(0, x - 40), std::max(0, y - 60), std::min(kWidth, x + 40), std::min(kHeight, y + 60)};
            int body = 0;
            for (int py = around.y0; py < around.y1; ++py)
                for (int px = around.x0; px < around.x1; ++px)
                    body += EnemyColoured(At(px, py)) ? 1 : 0;
            best = std::max(best, body);
        }
        EXPECT_GE(best, 40) << "no enemy's body shows where the camera sees it";
    }

    std::unique_ptr<slowfire::Autoplay> autoplay_;
};

const GameObject* ScreenObject(const slowfire::UIScreen* screen) { return screen ? &screen->gameObject() : nullptr; }

bool Showing(const slowfire::UIScreen* screen)
{
    const slowfire::UIManager* ui = slowfire::UIManager::Instance();
    return screen && ui && ui->CurrentScreen() == screen;
}

// A screen of the run: when it is reached, what it writes, the buttons it shows.
struct RunScreen {
    const char* name;
    std::function<void()> before; // what happens on the way; null: the autoplay alone
    std::function<bool()> reached;
    std::vector<std::string> texts;
    std::function<const GameObject*()> buttons; // the screen whose buttons show; null: none checked
    int buttonCount = 0; // 0: some
    bool enemiesShow = false;
};

TEST_F(RunScreensTest, EveryScreenOfARunShowsWhatItsLayoutHolds)
{
    const auto game = [] { return GameManager::Instance(); };
    const auto inLevel = [&](bool headquarters) {
        const GameManager* g = game();
        const engine::Scene* level = world().scenes().GetSceneAt(1);
        return g && g->gameInitialized && level && level->buildIndex() == g->currentLevelSceneIndex() &&
               (level->buildIndex() == g->museumLevelIndex) == headquarters;
    };
    const std::vector<RunScreen> screens = {
        {"title", nullptr, [&] { return ShownText("PLAY") != nullptr && ShownText("QUIT") != nullptr; },
         {"SLOWFIRE", "PLAY", "QUIT", "SLOW THE WORLD DOWN. THEN SHOOT."},
         [&]() -> const GameObject* {
             auto* play = world().FindObjectOfType<slowfire::PlayAnimationTitleButton>();
             return play ? &play->transform().root()->gameObject() : nullptr;
         },
         2},
        {"tutorial's first panel", nullptr,
         [&] {
             const auto* tutorial = world().FindObjectOfType<slowfire::TutorialManager>();
             return inLevel(false) && tutorial && tutorial->panelOpen() && tutorial->progress == 0;
         },
         {"DOUBLE-TAP RELOAD TO DIVE. MOVE WITH THE STICK, LOOK BY DRAGGING"}, nullptr},
        {"headquarters", nullptr, [&] { return inLevel(true); }, {"HEADQUARTERS", "HEALTH", "AMMO"}, nullptr},
        // Enemies come in a burst of light: some seconds into the level they stand in it.
        {"fight",
         [&] {
             ASSERT_TRUE(PlayUntil([&] { return inLevel(false) && game()->tutorialDone; }, 600.0f));
             PlayUntil([] { return false; }, 3.0f);
         },
         [&] { return !EnemiesInView().empty(); },
         {"HEALTH", "AMMO"}, nullptr, 0, true},
        // The three choices and the way back to the headquarters.
        {"level completed", nullptr, [&] { return Showing(game()->LevelCompleted.Get()); },
         {"LEVEL COMPLETED", "CHOOSE THE NEXT LEVEL", "FREE", "WATCH AN AD", "RETURN TO HQ"},
         [&] { return ScreenObject(game()->LevelCompleted.Get()); }, 4},
        {"perk screen", nullptr, [&] { return Showing(game()->perkScreen.Get()); }, {"CHOOSE A PERK"},
         [&] { return ScreenObject(game()->perkScreen.Get()); }, 3},
        // The bot wins its fights this early: the next level's enemies hit hard at once.
        {"game over",
         [&] {
             ASSERT_TRUE(PlayUntil([&] { return inLevel(false) && slowfire::PlayerHealth::Instance(); }, 600.0f));
             slowfire::PlayerHealth::Instance()->TakeDamage(1.0e6f, 1.0f, engine::Vector3::forward());
         },
         [&] { return Showing(game()->GameOverScreen.Get()); }, {"GAME OVER", "RESTART"},
         [&] { return ScreenObject(game()->GameOverScreen.Get()); }, 0},
    };
    for (const RunScreen& screen : screens) {
        SCOPED_TRACE(screen.name);
        if (screen.before) {
            ASSERT_NO_FATAL_FAILURE(screen.before());
        }
        ASSERT_TRUE(PlayUntil(screen.reached, 600.0f)) << "never reached";
        // A screen's entrance settles; enemies are drawn where they are seen, before they go.
        if (!screen.enemiesShow)
            Wait(0.5f);
        ASSERT_NO_FATAL_FAILURE(Draw());
        for (const std::string& text : screen.texts)
            ExpectTextDrawn(text);
        if (screen.enemiesShow)
            ExpectEnemiesDrawn();
        if (!screen.buttons)
            continue;
        const GameObject* root = screen.buttons();
        ASSERT_NE(root, nullptr);
        const int shown = ExpectButtonsDrawn(*root);
        if (screen.buttonCount > 0)
            EXPECT_EQ(shown, screen.buttonCount);
        else
            EXPECT_GT(shown, 0);
    }
}

} // namespace
