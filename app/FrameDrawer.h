#pragma once
#include "platform/gfx/DrawList.h"
#include "platform/gfx/GlRenderer.h"
#include "platform/gfx/SpriteTextures.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiImGuiRenderer.h"

namespace engine {
class AssetResolver;
class GameWindow;
class World;
}

namespace slowfire {

// Draws a world into an open window: what the main camera sees, then the widget tree over
// it, with the built-in sprites and the content's sprite shapes. Needs the window's context
// from Initialize on.
class FrameDrawer {
public:
    bool Initialize(const engine::AssetResolver* shapes = nullptr);
    void Draw(const engine::World& world, engine::GameWindow& window);

private:
    engine::GlRenderer renderer_;
    engine::SpriteTextures sprites_;
    engine::DrawList frame_;
    engine::UiDrawList widgets_;
    engine::UiImGuiRenderer widgetRenderer_;
};

} // namespace slowfire
