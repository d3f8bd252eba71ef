/*
 * Checks how the contents of a world become the flat lists of a frame: meshes, billboards, lines,
 * the view and the look. Each test puts a few components into a small world, calls
 * FrameGatherer::Gather and compares the DrawList with figures worked out by hand, so no window or
 * drawing is needed. The fixture supplies the camera without which Gather returns false, and one
 * material shared by the test's renderers.
 */
#include "FrameGatherer.h"

#include "platform/core/World.h"
#include "platform/gfx/DrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Trail.h"
#include "world/GlassPane.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawList;
using engine::DrawShape;
using engine::Vector3;

class FrameGathererTest : public ::testing::Test {
protected:
    FrameGathererTest()
    {
        engine::GameObject* eyes = world.CreateGameObject("Eyes");
        eyes->SetTag("MainCamera");
        eyes->transform().SetPosition({1, 2, 3});
        eyes->AddComponent<engine::Camera>()->fieldOfView = 70.0f;
        material.color = {0.2f, 0.4f, 0.6f, 1.0f};
        material.emissionColor = {1, 0, 0, 1};
    }

    // The renderer is returned so that a test can disable it, scale its object or add components
    // beside it. The material is held by address, so changing the fixture's material changes the
    // look of each shape added here.
    engine::Renderer* AddRenderer(engine::MeshKind mesh, Vector3 position, Vector3 size)
    {
        engine::GameObject* object = world.CreateGameObject("Shape");
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<engine::Renderer>();
        renderer->mesh = mesh;
        renderer->size = size;
        renderer->sharedMaterial = &material;
        return renderer;
    }

    // Declared before the world, so it is destroyed after it and the renderers' pointers to it
    // stay valid for as long as they exist.
    engine::Material material;
    engine::World world;
    DrawList frame;
};

TEST_F(FrameGathererTest, NoCameraNothingToDraw)
{
    // A world of its own, because the fixture's already has a camera.
    engine::World empty;
    EXPECT_FALSE(slowfire::FrameGatherer::Gather(empty, frame));
    EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(FrameGathererTest, RenderersDrawAtTheirPoseSizeAndMaterialFromTheMainCamera)
{
    engine::Renderer* box = AddRenderer(engine::MeshKind::Box, {0, 1, 5}, {2, 1, 1});
    // The size (2, 1, 1) and this scale (1, 3, 1) stretch different axes, so the expected (2, 3,
    // 1) shows that both were applied.
    box->transform().SetLocalScale({1, 3, 1});
    AddRenderer(engine::MeshKind::Sphere, {4, 0, 0}, {1, 1, 1})->SetEnabled(false);

    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    EXPECT_EQ(frame.view.position, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(frame.view.fieldOfView, 70.0f);
    ASSERT_EQ(frame.meshes.size(), 1u) << "a disabled renderer does not draw";
    const DrawList::Mesh& mesh = frame.meshes[0];
    EXPECT_EQ(mesh.shape, DrawShape::Box);
    EXPECT_EQ(mesh.position, (Vector3{0, 1, 5}));
    EXPECT_EQ(mesh.scale, (Vector3{2, 3, 1})) << "size times the object's scale";
    EXPECT_EQ(mesh.color, material.color);
    EXPECT_EQ(mesh.emission, material.emissionColor);
}

TEST_F(FrameGathererTest, ACapsuleIsACylinderBetweenTwoHalfSpheres)
{
    // Two units high around y = 1, the capsule spans 0 to 2. Its round ends are one unit across
    // and centred half a unit inside the tips, at 1.5 and 0.5, which leaves a cylinder one unit
    // high between them.
    AddRenderer(engine::MeshKind::Capsule, {0, 1, 0}, {1, 2, 1});
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    ASSERT_EQ(frame.meshes.size(), 3u);
    EXPECT_EQ(frame.meshes[0].shape, DrawShape::Cylinder);
    EXPECT_EQ(frame.meshes[0].scale, (Vector3{1, 1, 1}));
    EXPECT_EQ(frame.meshes[1].shape, DrawShape::Sphere);
    EXPECT_EQ(frame.meshes[1].position, (Vector3{0, 1.5f, 0}));
    EXPECT_EQ(frame.meshes[2].position, (Vector3{0, 0.5f, 0}));
}

TEST_F(FrameGathererTest, ParticlesBecomeBillboardsAndTrailsLines)
{
    engine::GameObject* sparks = world.CreateGameObject("Sparks");
    auto* effect = sparks->AddComponent<engine::ParticleEffect>();
    effect->playOnAwake = false;
    effect->startSize = 0.25f;
    effect->Emit(3);
    engine::GameObject* tracer = world.CreateGameObject("Tracer");
    tracer->AddComponent<engine::Trail>()->minVertexDistance = 0.01f;
    // Each step moves the tracer a whole unit, far over the minimum distance of 0.01, so the trail
    // has reason to add points.
    for (int i = 0; i < 4; ++i) {
        tracer->transform().SetPosition({0, 0, static_cast<float>(i)});
        world.Step(1 / 60.0f);
    }
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    // Compared with the effect's own count, not with the 3 emitted, so the test holds whatever
    // number is alive after the steps.
    ASSERT_EQ(static_cast<int>(frame.billboards.size()), effect->particleCount());
    // Over its life a particle shrinks to a third and fades out.
    const engine::Particle& p = effect->particles()[0];
    // The share of its life already spent. At 0.5 the size would be 0.25 x (1 - 1/3) = 0.167 and
    // the alpha half of the start's. It must be above 0, or the start values would pass without
    // any fading.
    const float life = p.age / p.lifetime;
    ASSERT_GT(life, 0.0f);
    EXPECT_FLOAT_EQ(frame.billboards[0].size, 0.25f * (1.0f - 2.0f / 3.0f * life));
    EXPECT_FLOAT_EQ(frame.billboards[0].color.a, effect->startColor.a * (1.0f - life));
    const auto* trail = tracer->GetComponent<engine::Trail>();
    ASSERT_GE(trail->pointCount(), 2);
    // Each line joins two neighbouring points, so n points give n - 1 lines.
    EXPECT_EQ(static_cast<int>(frame.lines.size()), trail->pointCount() - 1);
}

TEST_F(FrameGathererTest, AParticleAtTheEndOfItsLifeIsAThirdOfItsSizeAndClear)
{
    auto* effect = world.CreateGameObject("Dust")->AddComponent<engine::ParticleEffect>();
    effect->StopAndClear(); // it started playing when it was added
    effect->startSize = 0.3f;
    effect->startLifetime = 0.5f;
    effect->Emit(1);
    // The counter hides the fixture's frame inside this loop only. A 30th step would bring the age
    // to the full lifetime, and there might be no particle left to look at.
    for (int frame = 0; frame < 29; ++frame) // 0.483 of its 0.5 seconds
        world.Step(1 / 60.0f);
    ASSERT_EQ(effect->particleCount(), 1);
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    ASSERT_EQ(frame.billboards.size(), 1u);
    // 0.483 / 0.5 is 0.967 of the life: the size is 0.3 x (1 - 0.644) = 0.107, and about a
    // thirtieth of the starting alpha is left.
    EXPECT_NEAR(frame.billboards[0].size, 0.1f, 0.01f);
    EXPECT_NEAR(frame.billboards[0].color.a, 0.0f, 0.04f);
}

TEST_F(FrameGathererTest, TheLookIsTheVolumesBlendedByWeight)
{
    auto* volume = world.CreateGameObject("Slow Motion Look")->AddComponent<engine::PostProcessVolume>();
    volume->settings.saturation = 0.0f;
    volume->settings.vignetteIntensity = 1.0f;
    volume->weight = 0.5f;
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    // Half way from the plain look to the volume's: saturation goes from 1 towards 0, and the
    // vignette from 0 towards 1.
    EXPECT_FLOAT_EQ(frame.look.saturation, 0.5f);
    EXPECT_FLOAT_EQ(frame.look.vignette, 0.5f);
}

// A line mesh draws its segments in the world, turned and moved with its object, in its
// material's colour; an index pair naming a vertex it does not have is not drawn.
TEST_F(FrameGathererTest, LineMeshesDrawTheirSegmentsInTheWorld)
{
    engine::GameObject* object = world.CreateGameObject("Lines");
    object->transform().SetPositionAndRotation({10, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
    auto* lines = object->AddComponent<engine::LineRenderer>();
    lines->sharedMaterial = &material;
    lines->SetMesh("Two", {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}, {0, 1, 1, 2, 2, 7});
    // Six indices went in. The pair (2, 7) names an eighth vertex where there are three, so
    // SetMesh has dropped it and two pairs remain.
    ASSERT_EQ(lines->indices().size(), 4u);
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    ASSERT_EQ(frame.lines.size(), 2u);
    EXPECT_NEAR(frame.lines[0].from.x, 10.0f, 1e-5f);
    EXPECT_NEAR(frame.lines[0].to.x, 11.0f, 1e-5f) << "the object's quarter turn takes local forward to +x";
    // The last vertex (0, 1, 1) lands at (11, 1, 0): the turn about y leaves its height alone.
    EXPECT_NEAR(frame.lines[1].to.y, 1.0f, 1e-5f);
    EXPECT_EQ(frame.lines[0].color, material.color);
    lines->SetEnabled(false);
    // Gathered into the same list as before, so an empty result also shows that the earlier
    // segments do not linger.
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    EXPECT_TRUE(frame.lines.empty());
}

// A struck pane stops drawing whole and its pieces draw in its see-through glass.
TEST_F(FrameGathererTest, AShatteredPaneDrawsAsPiecesOfItsGlass)
{
    material.color = {0.65f, 0.85f, 0.95f, 0.28f};
    engine::Renderer* look = AddRenderer(engine::MeshKind::Box, {0, 1, 8}, {1, 1, 0.02f});
    auto* pane = look->gameObject().AddComponent<slowfire::GlassPane>(); // a 1 m pane of 4 x 4 pieces
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    ASSERT_EQ(frame.meshes.size(), 1u) << "whole, the pane alone draws";

    // Struck at the pane's own centre, along its thin side.
    ASSERT_TRUE(pane->Shatter({0, 1, 8}, {0, 0, 1}));
    frame = DrawList{};
    ASSERT_TRUE(slowfire::FrameGatherer::Gather(world, frame));
    // 4 x 4 gives 16 meshes; a 17th would mean that the whole pane was still drawn.
    ASSERT_EQ(frame.meshes.size(), static_cast<size_t>(pane->columns * pane->rows)) << "one mesh a piece";
    for (const DrawList::Mesh& piece : frame.meshes) {
        EXPECT_EQ(piece.color, material.color) << "the pane's glass";
        EXPECT_NEAR(piece.scale.x, 0.25f, 1e-5f) << "a quarter of the pane's width";
    }
}

} // namespace
