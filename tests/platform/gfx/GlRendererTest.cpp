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

} // namespace
