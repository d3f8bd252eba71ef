#pragma once
#include "platform/core/Delegate.h"

namespace engine {

class UiDrawList;
struct SpriteRef;

// Draws a UiDrawList with Dear ImGui: images as textured or plain triangle fans, texts in
// ImGui's current font. Only the windowed app uses it; ImGui stays inside its .cpp. Call it
// between ImGui::NewFrame and ImGui::Render.
class UiImGuiRenderer {
public:
    // The app's texture (an ImTextureID) for a sprite; null, or no lookup, draws plain colour.
    Delegate<void*(const SpriteRef&)> textures;

    // 'imguiDrawList' is an ImDrawList* (the background or foreground list); the screen is
    // 'screenHeight' pixels high, so widget positions (y up) flip to ImGui's (y down).
    void Draw(const UiDrawList& list, void* imguiDrawList, float screenHeight) const;
};

} // namespace engine
