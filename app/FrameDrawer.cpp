/*
 * Draws a frame in two layers: the gathered world first, then the widgets into the window's
 * overlay list, so that they lie on top. The lists are members and serve every frame again.
 * Initialize must succeed before the first Draw.
 */
#include "FrameDrawer.h"

#include "FrameGatherer.h"
#include "platform/core/Delegate.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/World.h"
#include "platform/gfx/GameWindow.h"
#include "platform/ui/EventSystem.h"

namespace slowfire {

bool FrameDrawer::Initialize(const engine::AssetResolver* shapes)
{
    if (!renderer_.Initialize())
        return false;
    sprites_.Initialize(shapes);
    // The delegate points at sprites_, so this object must not move once it is initialized.
    widgetRenderer_.textures =
        engine::Delegate<void*(const engine::SpriteRef&)>::Bind(&sprites_, &engine::SpriteTextures::Find);
    frame_.Reserve(1024, 4096, 1024);
    return true;
}

void FrameDrawer::Draw(const engine::World& world, engine::GameWindow& window)
{
    FrameGatherer::Gather(world, frame_);
    renderer_.Render(frame_, window.width(), window.height());
    window.BeginOverlay();
    if (const auto* events = world.GetSystem<engine::EventSystem>()) {
        widgets_.Build(*events);
        widgetRenderer_.Draw(widgets_, window.OverlayDrawList(), static_cast<float>(window.height()));
    }
    window.EndOverlay();
}

} // namespace slowfire
