/*
 * Builds a simple player out of plain shapes as a chain of parents: body, eyes, gun, gun parts.
 * The body's walker turns the whole chain, while tilting the eyes moves only the view and the gun.
 */
#include "PlayerRig.h"

#include "RangeWalker.h"
#include "SceneShapes.h"
#include "ViewPoint.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace slowfire {

// The scene argument is not used: the objects go into the current world, which must therefore
// exist already.
bool PlayerRig::Build(engine::Scene&)
{
    engine::World& w = engine::World::Current();
    engine::GameObject* player = w.CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(14);
    player->transform().SetPosition(kSpawn);
    player->AddComponent<RangeWalker>();

    engine::GameObject* eyes = w.CreateGameObject("Main Camera");
    eyes->transform().SetParent(&player->transform(), false);
    eyes->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    eyes->AddComponent<ViewPoint>();

    // The gun in hand, low on the right of the view.
    const engine::Color metal{0.16f, 0.17f, 0.19f, 1.0f};
    engine::GameObject* gun = AddShape(w, "Gun", engine::DrawShape::Box, {0.22f, -0.2f, 0.45f}, {0.07f, 0.1f, 0.42f},
                                       metal, engine::Color::black(), &eyes->transform());
    // Read as multiples of the gun's box, these numbers give a grip 0.8 x 0.07 = 0.056 wide and
    // 1.4 x 0.1 = 0.14 high, the size RangePlayer writes out directly for its own grip.
    AddShape(w, "Grip", engine::DrawShape::Box, {0.0f, -0.9f, -0.25f}, {0.8f, 1.4f, 0.18f}, metal,
             engine::Color::black(), &gun->transform());
    AddShape(w, "Sight", engine::DrawShape::Box, {0.0f, 0.6f, 0.4f}, {0.3f, 0.25f, 0.05f}, {0.9f, 0.3f, 0.1f, 1.0f},
             {0.6f, 0.2f, 0.05f, 1.0f}, &gun->transform());
    return true;
}

} // namespace slowfire
