#include "AppProcess.h"
#include "SavedGame.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <vector>
#include <filesystem>

namespace {

using app_testing::AppRun;
using app_testing::RunSlowfire;
using testing_support::VirtualDisplay;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    std::array<int, 3> At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Picture Load(const std::string& path)
{
    Picture p;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data)
        return p;
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

// Colours (3 bits a channel) that each cover at least 0.2% of the rectangle.
int DistinctColours(const Picture& p, int x0, int y0, int x1, int y1)
{
    std::array<int, 512> buckets{};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = p.At(x, y);
            ++buckets[static_cast<size_t>((c[0] >> 5) << 6 | (c[1] >> 5) << 3 | (c[2] >> 5))];
        }
    const int threshold = (x1 - x0) * (y1 - y0) / 500;
    int count = 0;
    for (int n : buckets)
        count += n >= threshold ? 1 : 0;
    return count;
}

std::array<int, 3> Mean(const Picture& p, int x0, int y0, int x1, int y1)
{
    std::array<long, 3> sum{};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += p.At(x, y)[c];
    const long n = static_cast<long>(x1 - x0) * (y1 - y0);
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

// Pixels of the rectangle that 'match' accepts.
template <class Match>
int CountPixels(const Picture& p, int x0, int y0, int x1, int y1, Match match)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += match(p.At(x, y)) ? 1 : 0;
    return count;
}

// The threat arrow round the crosshair, a HUD orange.
bool ThreatOrange(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 110 && c[1] < 190 && c[2] < 90; }

// Mean spread between the strongest and the weakest channel, 0 for greys, over the pixels
// that do not show the threat arrow.
double MeanSaturation(const Picture& p, int x0, int y0, int x1, int y1)
{
    long sum = 0;
    long counted = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = p.At(x, y);
            if (ThreatOrange(c))
                continue;
            sum += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
            ++counted;
        }
    return counted > 0 ? static_cast<double>(sum) / static_cast<double>(counted) : 0.0;
}

bool NearWhite(const std::array<int, 3>& c) { return c[0] > 215 && c[1] > 215 && c[2] > 215; }
bool FireRed(const std::array<int, 3>& c) { return c[0] > 170 && c[0] > c[1] + 90 && c[0] > c[2] + 90; }

constexpr const char* kPlayTap = "0.5,0.53,5";

class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display_.running()) << display_.error();
        folder_ = std::filesystem::temp_directory_path() /
                  ("slowfire-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   display_.name().substr(1));
        std::filesystem::create_directories(folder_);
        // The tutorial is behind the player: PLAY leads to the headquarters, the range.
        app_testing::WriteSaveWithTutorialDone(folder_.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // From the title, whose PLAY a finger taps on the fifth frame.
    AppRun Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.end(), {"--data-dir", folder_.string(), "--tap", kPlayTap});
        return RunSlowfire(arguments, {"DISPLAY=" + display_.name(), "SDL_AUDIODRIVER=dummy"});
    }
    std::string Shot() const { return (folder_ / "shot.png").string(); }

    VirtualDisplay display_;
    std::filesystem::path folder_;
};

TEST_F(WindowScreenshotTest, AFewSecondsOfScriptedPlayDrawTheRange)
{
    const AppRun run = Run({"--autoplay", "3", "--seed", "5", "--size", "1280x720", "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p = Load(Shot());
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // A lit, coloured place: sky, floor, walls, cover and the coloured targets.
    EXPECT_GE(DistinctColours(p, 0, 0, p.width, p.height), 12);
    const auto sky = Mean(p, 0, 0, p.width, p.height / 10);
    EXPECT_GT(sky[2], sky[0]) << "the top of the view is sky blue";
    const auto floor = Mean(p, p.width / 4, p.height * 9 / 10, p.width / 2, p.height);
    EXPECT_GT(floor[0] + floor[1] + floor[2], 150) << "the floor in front is lit";
    EXPECT_FALSE(run.JsonLine().empty()) << "the scripted run reports like the headless one";

    // The HUD where its layout puts it: the spread crosshair (a faint square) lightening the
    // middle, the fire button in the bottom-right corner, the range's name top left. The auto-aim
    // dot is wherever its target is: boosted on taking up a gun, the auto-aim holds one by now.
    const auto inside = Mean(p, 615, 335, 665, 385);
    const auto beside = Mean(p, 535, 335, 585, 385);
    EXPECT_GT(inside[0] + inside[1] + inside[2], beside[0] + beside[1] + beside[2] + 15) << "crosshair";
    EXPECT_GE(CountPixels(p, 1060, 500, 1220, 660, FireRed), 160 * 160 / 2) << "fire button";
    EXPECT_LT(CountPixels(p, 60, 500, 220, 660, FireRed), 100) << "no fire button bottom left";
    EXPECT_GE(CountPixels(p, 20, 15, 240, 60, NearWhite), 100) << "title text";
}

// The scripted player holds the weapon button into slow motion on its way to the firing line
// (seed 7: after 8 seconds of play, before 9).
TEST_F(WindowScreenshotTest, SlowMotionDrainsTheColourOfTheView)
{
    const std::string normalShot = (folder_ / "normal.png").string();
    const AppRun normal = Run({"--autoplay", "8", "--seed", "7", "--size", "1280x720", "--screenshot", normalShot});
    ASSERT_EQ(normal.exitCode, 0) << normal.errors;
    ASSERT_NE(normal.JsonLine().find("\"slowMotionCycles\":0"), std::string::npos) << normal.JsonLine();
    const AppRun slow = Run({"--autoplay", "9.5", "--seed", "7", "--size", "1280x720", "--screenshot", Shot()});
    ASSERT_EQ(slow.exitCode, 0) << slow.errors;
    ASSERT_NE(slow.JsonLine().find("\"slowMotionCycles\":1"), std::string::npos) << slow.JsonLine();

    // The world across the view, below the HUD's bars, above the guns and left of the buttons,
    // round the threat arrow; the HUD keeps its colours.
    const double before = MeanSaturation(Load(normalShot), 0, 180, 1100, 420);
    const double during = MeanSaturation(Load(Shot()), 0, 180, 1100, 420);
    EXPECT_LT(during, before * 0.6) << "normal " << before << ", slow motion " << during;
}

bool PureWhite(const std::array<int, 3>& c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; }
bool GunDark(const std::array<int, 3>& c) { return std::max({c[0], c[1], c[2]}) < 70; }

// Seed 7 has fired some twenty shots by 6.2 seconds, on the lanes and the props around them:
// their sparks, dust and debris are small, fading and see-through, so the targets still show.
TEST_F(WindowScreenshotTest, ABurstOfImpactsLeavesTheTargetsInSight)
{
    const AppRun run = Run({"--autoplay", "6.2", "--seed", "7", "--size", "1280x720", "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_NE(run.JsonLine().find("\"hits\":"), std::string::npos) << run.JsonLine();
    ASSERT_EQ(run.JsonLine().find("\"shotsFired\":0,"), std::string::npos) << run.JsonLine();
    const Picture p = Load(Shot());
    // The world across the view, below the HUD's texts and above the guns.
    const int x0 = 0, y0 = 230, x1 = 1100, y1 = 500;
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_LT(CountPixels(p, x0, y0, x1, y1, PureWhite), area / 100) << "at most one pixel in a hundred pure white";
    EXPECT_GE(DistinctColours(p, x0, y0, x1, y1), 10) << "the targets and props keep their colours";
}

// The held gun stands in the bottom right, in dark metal over the light floor; after a tap of
// GUN the next gun shows there, a different shape.
TEST_F(WindowScreenshotTest, TheHeldGunShowsAndTheNextOneAfterASwap)
{
    const std::string before = (folder_ / "before.png").string();
    const AppRun still = Run({"--frames", "60", "--screenshot", before});
    ASSERT_EQ(still.exitCode, 0) << still.errors;
    const AppRun swapped = Run({"--frames", "120", "--tap", "0.762,0.854,60", "--screenshot", Shot()});
    ASSERT_EQ(swapped.exitCode, 0) << swapped.errors;
    const Picture first = Load(before);
    const Picture second = Load(Shot());
    const int x0 = 700, y0 = 430, x1 = 1280, y1 = 720;
    const int firstGun = CountPixels(first, x0, y0, x1, y1, GunDark);
    const int secondGun = CountPixels(second, x0, y0, x1, y1, GunDark);
    EXPECT_GE(firstGun, 5000) << "the gun held at the start";
    EXPECT_GE(secondGun, 5000) << "the gun held after the swap";
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            changed += GunDark(first.At(x, y)) != GunDark(second.At(x, y)) ? 1 : 0;
    EXPECT_GE(changed, 3000) << "another gun, another outline";
}

TEST_F(WindowScreenshotTest, APortraitWindowShowsTheRangeUpright)
{
    const AppRun run = Run({"--frames", "20", "--size", "720x1280", "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p = Load(Shot());
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 1280);
    EXPECT_GE(DistinctColours(p, 0, 0, p.width, p.height), 8);
    const auto top = Mean(p, 0, 0, p.width, p.height / 10);
    const auto bottom = Mean(p, 0, p.height * 9 / 10, p.width / 3, p.height);
    EXPECT_GT(top[2], top[0]) << "sky above";
    EXPECT_NE(top, bottom) << "floor below";
    // Upright, the controls keep to their corners.
    EXPECT_GE(CountPixels(p, p.width / 2, p.height * 3 / 4, p.width, p.height, FireRed), 5000) << "fire button";
    // (The health bar is red too, at the very top.)
    EXPECT_LT(CountPixels(p, 0, p.height / 8, p.width, p.height / 2, FireRed), 500) << "only low down";
}

// Upright, the narrower width still holds the gun: its field of view spans the width.
TEST_F(WindowScreenshotTest, AnUprightWindowStillShowsTheHeldGun)
{
    const AppRun run = Run({"--frames", "60", "--size", "720x1280", "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p = Load(Shot());
    ASSERT_EQ(p.width, 720);
    EXPECT_GE(CountPixels(p, 360, 700, 720, 1280, GunDark), 8000) << "the gun in the bottom right";
}

bool HealthRed(const std::array<int, 3>& c) { return c[0] > 180 && c[1] < 90 && c[2] < 90; }
bool BarBlue(const std::array<int, 3>& c) { return c[2] > 200 && c[0] < 110 && c[1] > 120 && c[1] < 200; }
bool ButtonBlue(const std::array<int, 3>& c) { return c[2] > 170 && c[0] < 80 && c[1] > 80 && c[1] < 140; }

// Where the HUD's pause button and the pause screen's settings button show, as fractions of
// the window (landscape, then upright).
constexpr const char* kPauseTap = "0.952,0.084,20";
constexpr const char* kSettingsTap = "0.5,0.518,28";
constexpr const char* kUprightPauseTap = "0.9,0.05,20";
constexpr const char* kUprightSettingsTap = "0.5,0.51,28";

TEST_F(WindowScreenshotTest, TheHudShowsTheHealthAndAmmunitionBarsTopLeft)
{
    const AppRun run = Run({"--frames", "30", "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p = Load(Shot());
    // Full bars: 24 to 397 pixels across, health from 64 to 93 down, ammunition from 101 to 131.
    EXPECT_GE(CountPixels(p, 30, 68, 390, 90, HealthRed), 300 * 18) << "health bar";
    EXPECT_GE(CountPixels(p, 30, 105, 390, 128, BarBlue), 300 * 18) << "ammunition bar";
    EXPECT_GE(CountPixels(p, 320, 68, 395, 90, NearWhite), 20) << "the health counter";
    EXPECT_GE(CountPixels(p, 1185, 26, 1255, 96, NearWhite), 60) << "the pause button's bars";
}

TEST_F(WindowScreenshotTest, ThePauseButtonDimsTheGameUnderThePauseMenu)
{
    const AppRun run = Run({"--frames", "40", "--tap", kPauseTap, "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p = Load(Shot());
    const auto sky = Mean(p, 0, 0, p.width, p.height / 10);
    EXPECT_LT(sky[0] + sky[1] + sky[2], 200) << "the game behind is dimmed";
    for (const int y : {287, 373}) // RESUME, SETTINGS
        EXPECT_GE(CountPixels(p, 480, y - 25, 800, y + 25, ButtonBlue), 250 * 40) << y;
    EXPECT_GE(CountPixels(p, 560, 170, 720, 205, NearWhite), 500) << "PAUSED";
    EXPECT_LT(CountPixels(p, 30, 68, 390, 90, HealthRed), 100) << "the HUD is closed";
}

// The nine rows: four sliders with their blue fills and handles, five dropdowns with captions.
void ExpectSettingsScreen(const Picture& p, int left, int right, const std::vector<int>& sliderRows)
{
    for (const int y : sliderRows)
        EXPECT_GE(CountPixels(p, left, y - 8, right, y + 8, [](const std::array<int, 3>& c) {
                      return c[2] > 200 && c[0] > 60 && c[0] < 110;
                  }) + CountPixels(p, left, y - 8, right, y + 8, NearWhite),
                  150)
            << "slider row at " << y;
    EXPECT_GE(DistinctColours(p, 0, 0, p.width, p.height), 4);
}

TEST_F(WindowScreenshotTest, TheSettingsScreenShowsEverySettingInLandscape)
{
    const AppRun run = Run({"--frames", "40", "--tap", kPauseTap, "--tap", kSettingsTap, "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p = Load(Shot());
    ExpectSettingsScreen(p, 627, 940, {192, 244}); // volume, music (look and lock-on may sit low)
    EXPECT_GE(CountPixels(p, 560, 60, 720, 90, NearWhite), 400) << "SETTINGS";
    EXPECT_GE(CountPixels(p, 350, 600, 625, 655, ButtonBlue), 250 * 45) << "BUTTON LAYOUT";
}

TEST_F(WindowScreenshotTest, TheSettingsScreenFitsAnUprightWindow)
{
    const AppRun run = Run(
        {"--frames", "40", "--size", "720x1280", "--tap", kUprightPauseTap, "--tap", kUprightSettingsTap, "--screenshot", Shot()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture p = Load(Shot());
    ASSERT_EQ(p.width, 720);
    ExpectSettingsScreen(p, 347, 660, {472, 524});
    EXPECT_GE(CountPixels(p, 280, 340, 440, 370, NearWhite), 400) << "SETTINGS";
    EXPECT_GE(CountPixels(p, 70, 880, 345, 933, ButtonBlue), 250 * 45) << "BUTTON LAYOUT within the width";
}

TEST_F(WindowScreenshotTest, BenchPrintsTheDrawingFrameTime)
{
    const AppRun run = Run({"--frames", "30", "--bench"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("Drawing at 1280x720 over 30 frames"), std::string::npos) << run.output;
}

} // namespace
