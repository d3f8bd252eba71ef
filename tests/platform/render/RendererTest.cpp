/*
 * Checks which material a renderer draws and how post-process volumes mix. Two renderers start
 * with a pointer to the same material; asking one for material() gives it a copy of its own, and
 * drawnMaterial() then reports that copy, else the shared one, else a default. The volume test
 * sets priorities and weights on two volumes and reads the blended look back from the world's
 * RenderSystem.
 */
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RendererTest : public testing::Test {
protected:
    // Both renderers point at the fixture's one material rather than at copies, so a test can edit
    // it and see which of them follow.
    RendererTest()
    {
        shared.SetName("Enemy");
        shared.color = Color::white();
        for (Renderer*& renderer : renderers) {
            renderer = world.CreateGameObject("Enemy")->AddComponent<Renderer>();
            renderer->sharedMaterial = &shared;
        }
    }

    World world;
    Material shared;
    Renderer* renderers[2] = {};
};

TEST_F(RendererTest, AnInstanceChangeStaysOnItsRenderer)
{
    renderers[0]->material().emissionColor = Color::red();
    // The second material() call must return the copy the first one made; a fresh copy would lose
    // the red emission checked next.
    renderers[0]->material().SetAlpha(0.5f);
    EXPECT_EQ(renderers[0]->drawnMaterial().emissionColor, Color::red());
    EXPECT_FLOAT_EQ(renderers[0]->drawnMaterial().alpha(), 0.5f);
    EXPECT_EQ(renderers[1]->drawnMaterial().emissionColor, Color::black());
    EXPECT_EQ(shared.emissionColor, Color::black());
    EXPECT_FLOAT_EQ(shared.alpha(), 1.0f);
    EXPECT_EQ(renderers[0]->material().name(), "Enemy (Instance)");
}

TEST_F(RendererTest, ASharedChangeReachesEveryRendererWithoutItsOwnCopy)
{
    renderers[0]->material().color = Color::blue();
    shared.color = Color::green();
    EXPECT_EQ(renderers[0]->drawnMaterial().color, Color::blue());
    EXPECT_EQ(renderers[1]->drawnMaterial().color, Color::green());
}

TEST_F(RendererTest, SwappingTheSharedMaterialDropsTheOwnCopy)
{
    Material flash;
    flash.color = Color::yellow();
    renderers[0]->material().color = Color::blue();
    renderers[0]->SetSharedMaterial(&flash);
    EXPECT_FALSE(renderers[0]->hasOwnMaterial());
    EXPECT_EQ(renderers[0]->drawnMaterial().color, Color::yellow());
    // Going back to the first material must not revive the blue copy, so the renderer draws the
    // shared white again.
    renderers[0]->SetSharedMaterial(&shared);
    EXPECT_EQ(renderers[0]->drawnMaterial().color, Color::white());
}

TEST_F(RendererTest, ARendererWithoutAMaterialDrawsTheDefaultOne)
{
    auto* bare = world.CreateGameObject("Bare")->AddComponent<Renderer>();
    EXPECT_EQ(bare->drawnMaterial().color, Color::white());
    // Writing through material() with nothing assigned must not tint the default that other bare
    // renderers draw.
    bare->material().color = Color::red();
    auto* other = world.CreateGameObject("Other")->AddComponent<Renderer>();
    EXPECT_EQ(other->drawnMaterial().color, Color::white());
}

TEST(PostProcessTest, VolumesBlendOverTheDefaultsByWeightInPriorityOrder)
{
    World world;
    auto* slowMotion = world.CreateGameObject("SlowMo")->AddComponent<PostProcessVolume>();
    slowMotion->priority = 1;
    slowMotion->weight = 0.5f;
    slowMotion->settings.saturation = 0.0f;
    slowMotion->settings.vignetteIntensity = 0.8f;
    auto* flash = world.CreateGameObject("Flash")->AddComponent<PostProcessVolume>();
    flash->priority = 2;
    flash->weight = 0.0f;
    flash->settings.colorTint = Color::red();
    const RenderSystem& system = *world.GetSystem<RenderSystem>();
    PostProcessSettings look = system.BlendedPostProcess();
    // Halfway from the default 1 to 0 gives 0.5, and halfway from 0 to 0.8 gives 0.4. The flash
    // has weight 0, so its red tint leaves no trace.
    EXPECT_FLOAT_EQ(look.saturation, 0.5f);
    EXPECT_FLOAT_EQ(look.vignetteIntensity, 0.4f);
    EXPECT_EQ(look.colorTint, Color::white());

    flash->weight = 2.0f;      // clamped to 1: the flash wins outright, being applied last
    slowMotion->priority = 3; // now it is applied after the flash
    look = system.BlendedPostProcess();
    // The flash first sets the tint fully to red, then the slow motion, at weight 0.5, pulls it
    // halfway to its own untouched white. Saturation likewise goes to the flash's 1 and then
    // halfway to 0.
    EXPECT_EQ(look.colorTint, Color::Lerp(Color::red(), Color::white(), 0.5f));
    EXPECT_FLOAT_EQ(look.saturation, 0.5f);

    slowMotion->SetEnabled(false);
    EXPECT_FLOAT_EQ(system.BlendedPostProcess().saturation, 1.0f);
}

} // namespace
