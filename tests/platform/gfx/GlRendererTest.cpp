#include "platform/gfx/DrawList.h"
#include "platform/gfx/GameWindow.h"
#include "platform/gfx/GlRenderer.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

// The renderer for real: an OpenGL 3.3 core context on a window of a private Xvfb, frames
// drawn and read back.
namespace {

using engine::Color;
using engine::DrawList;
using engine::DrawShape;
using engine::Vector3;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.running()) << display.error();
        setenv("DISPLAY", display.name().c_str(), 1);
        ASSERT_TRUE(window.Open("GlRendererTest", kWidth, kHeight));
        ASSERT_TRUE(renderer.Initialize());
        frame.view.position = {0, 0, 0};
        frame.view.background = {0.2f, 0.4f, 0.6f, 1.0f};
    }

    // Draws 'frame' and returns the picture, top row first.
    void Draw()
    {
        renderer.Render(frame, kWidth, kHeight);
        window.ReadPixels(pixels);
    }
    std::array<int, 3> At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    std::array<int, 3> Centre() const { return At(kWidth / 2, kHeight / 2); }
    // A box filling the middle of the view, 3 m ahead.
    DrawList::Mesh& AddBoxAhead(Color color, Color emission = Color::black())
    {
        frame.meshes.push_back({DrawShape::Box, {0, 0, 3}, {}, {1, 1, 1}, color, emission});
        return frame.meshes.back();
    }

    testing_support::VirtualDisplay display;
    engine::GameWindow window;
    engine::GlRenderer renderer;
    DrawList frame;
    std::vector<uint8_t> pixels;
};

bool Near(const std::array<int, 3>& c, int r, int g, int b, int tolerance = 3)
{
    return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
}

TEST_F(GlRendererTest, AnEmptyFrameIsTheBackground)
{
    Draw();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    EXPECT_TRUE(Near(At(0, 0), 51, 102, 153));
    EXPECT_TRUE(Near(Centre(), 51, 102, 153));
}

TEST_F(GlRendererTest, AMeshAheadCoversTheMiddleAndLeavesTheCorners)
{
    AddBoxAhead({0.8f, 0.1f, 0.1f, 1.0f});
    Draw();
    const auto centre = Centre();
    EXPECT_GT(centre[0], centre[1] + 40) << "the red box, lit";
    EXPECT_TRUE(Near(At(2, 2), 51, 102, 153)) << "sky round it";
}

TEST_F(GlRendererTest, BehindTheCameraNothingIsDrawn)
{
    frame.meshes.push_back({DrawShape::Sphere, {0, 0, -3}, {}, {1, 1, 1}, Color::red(), Color::black()});
    Draw();
    EXPECT_TRUE(Near(Centre(), 51, 102, 153));
}

TEST_F(GlRendererTest, EmissionGlowsOnABlackSurface)
{
    AddBoxAhead(Color::black(), {0, 1, 0, 1});
    Draw();
    const auto centre = Centre();
    EXPECT_GT(centre[1], 240);
    EXPECT_LT(centre[0], 10);
}

TEST_F(GlRendererTest, SeeThroughMeshesShowWhatIsBehind)
{
    AddBoxAhead(Color::black(), {0, 0, 1, 1});                 // blue behind
    frame.meshes.push_back({DrawShape::Quad, {0, 0, 2}, {}, {2, 2, 1}, {1, 0, 0, 0.5f}, {1, 0, 0, 1}});
    Draw();
    const auto centre = Centre();
    EXPECT_GT(centre[0], 100) << "the red pane";
    EXPECT_GT(centre[2], 100) << "and the blue box through it";
}

TEST_F(GlRendererTest, TheLookTintsDesaturatesAndDarkensTheEdges)
{
    struct Case {
        const char* look;
        DrawList::Look settings;
        std::array<int, 3> centre; // the background after the look
    };
    const std::vector<Case> cases{
        {"none", {}, {51, 102, 153}},
        {"grey", {Color::white(), 0.0f, 0.0f, Color::black()}, {94, 94, 94}},
        {"red tint", {{1, 0, 0, 1}, 1.0f, 0.0f, Color::black()}, {51, 0, 0}},
    };
    for (const Case& c : cases) {
        frame.look = c.settings;
        Draw();
        EXPECT_TRUE(Near(Centre(), c.centre[0], c.centre[1], c.centre[2], 4))
            << c.look << ": " << Centre()[0] << "," << Centre()[1] << "," << Centre()[2];
    }
    frame.look = {Color::white(), 1.0f, 1.0f, Color::black()};
    Draw();
    EXPECT_LT(At(0, 0)[2], Centre()[2] / 2) << "vignette: corners dark, middle untouched";
}

TEST_F(GlRendererTest, BillboardsAndLinesAddTheirColour)
{
    frame.view.background = Color::black();
    frame.billboards.push_back({{0, 0, 2}, 0.5f, {1, 0.5f, 0, 1}});
    frame.lines.push_back({{-1, -0.5f, 2}, {1, -0.5f, 2}, Color::white()});
    Draw();
    EXPECT_GT(Centre()[0], 200) << "the spark";
    int lit = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = kHeight / 2; y < kHeight; ++y)
            lit += At(x, y)[0] > 200 && At(x, y)[2] > 200 ? 1 : 0;
    EXPECT_GT(lit, kWidth / 3) << "the line across the lower half";
}

// A mesh whose centre lies outside the view but which reaches into it is drawn: what a pass
// leaves out is only what it cannot see.
TEST_F(GlRendererTest, AMeshReachingIntoTheViewFromOutsideIsDrawn)
{
    frame.meshes.push_back({DrawShape::Box, {-4, 0, 3}, {}, {6, 1, 1}, Color::black(), {1, 0, 0, 1}});
    Draw();
    EXPECT_TRUE(Near(At(12, kHeight / 2), 255, 0, 0)) << "its end on the left";
    EXPECT_TRUE(Near(Centre(), 51, 102, 153));
}

// The sun's shadow map holds what its own box holds: a mesh above the view, not drawn in it,
// still darkens the ground it shades.
TEST_F(GlRendererTest, AMeshAboveTheViewStillCastsItsShadowIntoIt)
{
    frame.view.position = {0, 1.5f, 0};
    frame.meshes.push_back({DrawShape::Box, {0, -0.1f, 10}, {}, {30, 0.2f, 30}, {0.8f, 0.8f, 0.8f, 1}, Color::black()});
    Draw();
    const auto sunlit = At(129, 76);
    frame.meshes.push_back({DrawShape::Box, {0, 7, 4}, {}, {3, 1, 3}, Color::red(), Color::black()});
    Draw();
    const auto shaded = At(129, 76);
    EXPECT_LT(shaded[0] + 40, sunlit[0]) << "in the caster's shadow";
    EXPECT_TRUE(Near(At(31, 76), sunlit[0], sunlit[1], sunlit[2])) << "the ground beside it still in the sun";
    for (int x = 0; x < kWidth; ++x)
        EXPECT_TRUE(Near(At(x, 0), 51, 102, 153)) << "the caster itself out of view, column " << x;
}

// Every mesh of a crowd of the four shapes, drawn in one instanced draw per shape, shows its own
// colour where it stands; mirrored ones and far ones (coarse geometry) included.
TEST_F(GlRendererTest, EveryMeshOfACrowdShowsItsOwnColourWhereItStands)
{
    struct Case {
        DrawShape shape;
        Vector3 at;
        Vector3 scale;
        Color glow;
    };
    const std::vector<Case> cases{
        {DrawShape::Box, {-1.5f, 0.8f, 5}, {0.6f, 0.6f, 0.6f}, {1, 0, 0, 1}},
        {DrawShape::Sphere, {0, 0.8f, 5}, {0.6f, 0.6f, 0.6f}, {0, 1, 0, 1}},
        {DrawShape::Cylinder, {1.5f, 0.8f, 5}, {0.6f, 0.6f, 0.6f}, {0, 0, 1, 1}},
        {DrawShape::Quad, {-1.5f, -0.8f, 5}, {0.6f, 0.6f, 1}, {1, 1, 0, 1}},
        {DrawShape::Box, {0, -0.8f, 5}, {-0.6f, 0.6f, 0.6f}, {1, 0, 1, 1}},
        {DrawShape::Sphere, {0, 0, 19}, {1.5f, 1.5f, 1.5f}, {0, 1, 1, 1}},
        {DrawShape::Cylinder, {1.5f, -0.8f, 5}, {0.6f, -0.6f, 0.6f}, {1, 1, 1, 1}},
    };
    frame.view.background = Color::black();
    for (int copy = 0; copy < 50; ++copy) // behind the view: left out, never in the way
        frame.meshes.push_back({DrawShape::Sphere, {0, 0, -5.0f - copy}, {}, {1, 1, 1}, Color::red(), Color::red()});
    for (const Case& c : cases)
        frame.meshes.push_back({c.shape, c.at, {}, c.scale, Color::black(), c.glow});
    Draw();
    // Where a point ahead of the eye lands on the picture (60 degrees high, 4:3).
    auto onScreen = [](const Vector3& p) {
        const float halfTangent = 0.57735f;
        const float aspect = static_cast<float>(kWidth) / kHeight;
        const int x = static_cast<int>((0.5f + 0.5f * p.x / (p.z * halfTangent * aspect)) * kWidth);
        const int y = static_cast<int>((0.5f - 0.5f * p.y / (p.z * halfTangent)) * kHeight);
        return std::array<int, 2>{x, y};
    };
    for (const Case& c : cases) {
        const auto [x, y] = onScreen(c.at);
        EXPECT_TRUE(Near(At(x, y), static_cast<int>(c.glow.r * 255), static_cast<int>(c.glow.g * 255),
                         static_cast<int>(c.glow.b * 255), 8))
            << "shape " << static_cast<int>(c.shape) << " at " << x << "," << y << ": " << At(x, y)[0] << ","
            << At(x, y)[1] << "," << At(x, y)[2];
    }
}

// See-through meshes blend in the order of the list, whatever their shapes: a red pane behind
// a green box (its two faces) shows green over red.
TEST_F(GlRendererTest, SeeThroughMeshesBlendInTheirOrder)
{
    frame.view.background = Color::black();
    frame.meshes.push_back({DrawShape::Quad, {0, 0, 3}, {}, {2, 2, 1}, {0, 0, 0, 0.5f}, {1, 0, 0, 1}});
    frame.meshes.push_back({DrawShape::Box, {0, 0, 2}, {}, {1, 1, 0.01f}, {0, 0, 0, 0.5f}, {0, 1, 0, 1}});
    Draw();
    EXPECT_TRUE(Near(Centre(), 32, 191, 0, 6)) << Centre()[0] << "," << Centre()[1] << "," << Centre()[2];
}

// Opaque meshes of one shape share a draw, sorted nearest first: whichever order the list gives
// them, and whether the picture goes through the look pass or straight to the window, the near
// one hides the far one and the far one shows round it.
TEST_F(GlRendererTest, TheNearerOfTwoOpaqueMeshesHidesTheFartherInAnyOrder)
{
    const DrawList::Mesh nearBox{DrawShape::Box, {0, 0, 3}, {}, {1, 1, 1}, Color::black(), {0, 1, 0, 1}};
    const DrawList::Mesh farBox{DrawShape::Box, {0, 0, 6}, {}, {6, 6, 1}, Color::black(), {1, 0, 0, 1}};
    struct Case {
        const char* name;
        bool nearFirst;
        float vignette; // a faint one sends the picture through the look pass
    };
    const std::vector<Case> cases{
        {"near first, straight", true, 0.0f},
        {"far first, straight", false, 0.0f},
        {"far first, through the look", false, 0.001f},
    };
    for (const Case& c : cases) {
        frame.meshes = c.nearFirst ? std::vector<DrawList::Mesh>{nearBox, farBox}
                                   : std::vector<DrawList::Mesh>{farBox, nearBox};
        frame.look.vignette = c.vignette;
        Draw();
        EXPECT_TRUE(Near(Centre(), 0, 255, 0, 4)) << c.name << ": the near box in front";
        EXPECT_TRUE(Near(At(kWidth / 2 + 30, kHeight / 2), 255, 0, 0, 4)) << c.name << ": the far one round it";
    }
}

// Drawn straight to the window (a plain look), the picture is what the look pass would copy,
// see-through meshes and particles included.
TEST_F(GlRendererTest, APlainLookDrawsTheSamePictureAsTheLookPass)
{
    AddBoxAhead({0.8f, 0.1f, 0.1f, 1.0f});
    frame.meshes.push_back({DrawShape::Quad, {0, 0, 2}, {}, {2, 2, 1}, {0, 0, 1, 0.4f}, Color::black()});
    frame.billboards.push_back({{0.5f, 0.5f, 1.5f}, 0.5f, {1, 0.5f, 0, 0.6f}});
    Draw();
    const std::vector<uint8_t> straight = pixels;
    frame.look.saturation = 0.9999f;
    Draw();
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (i % 4 != 3 && std::abs(straight[i] - pixels[i]) > 1)
            ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(straight[(kHeight / 2 * kWidth + kWidth / 2) * 4], 100) << "the red box drawn";
}

} // namespace
