/*
 * Turns the commands of a UiDrawList into ImGui geometry, in list order so that later ones cover
 * earlier ones. Draw sends texts to DrawText and looks up a texture for images before DrawFan
 * writes their triangles straight into the draw list. Positions are flipped from y up to y down on
 * the way.
 */
#include "platform/ui/UiImGuiRenderer.h"

#include "platform/core/SpriteRef.h"
#include "platform/ui/UiDrawList.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {

ImU32 Packed(const Color& color)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

ImVec2 Flipped(Vector2 p, float screenHeight) { return ImVec2(p.x, screenHeight - p.y); }

void DrawFan(ImDrawList& draw, const UiDrawCommand& command, const std::vector<UiDrawPoint>& points,
             void* texture, float screenHeight)
{
    const int count = command.pointCount;
    const ImU32 colour = Packed(command.color);
    // Plain fans sample the font atlas's white pixel, so the vertex colour shows unchanged and no
    // texture switch is needed.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    if (texture)
        draw.PushTextureID(static_cast<ImTextureID>(texture));
    // The reserved amounts must match what is written below: 5 points make 3 triangles, hence 9
    // indices. Fewer than 3 points must not come here; UiDrawList drops such shapes.
    draw.PrimReserve((count - 2) * 3, count);
    // Taken after PrimReserve, which may restart the vertex numbering, and before PrimWriteVtx
    // advances it.
    const auto base = static_cast<ImDrawIdx>(draw._VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        const UiDrawPoint& point = points[command.firstPoint + i];
        // Images are stored top row first: v runs down in the texture.
        const ImVec2 uv = texture ? ImVec2(point.uv.x, 1.0f - point.uv.y) : white;
        draw.PrimWriteVtx(Flipped(point.position, screenHeight), uv, colour);
    }
    for (int i = 1; i + 1 < count; ++i) {
        draw.PrimWriteIdx(base);
        draw.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        draw.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (texture)
        draw.PopTextureID();
}

// 0 left/top, 0.5 centre, 1 right/bottom.
void AlignmentFractions(TextAnchor anchor, float& x, float& y)
{
    // Relies on the anchors being numbered in rows of three from the top left: 5 gives x 1 and y
    // 0.5, the middle right.
    const int index = static_cast<int>(anchor);
    x = static_cast<float>(index % 3) * 0.5f;
    y = static_cast<float>(index / 3) * 0.5f;
}

void DrawText(ImDrawList& draw, const UiDrawCommand& command, float screenHeight)
{
    if (!command.text || command.text->empty() || command.fontPixels <= 0.0f)
        return;
    // The upright box around the corners; taking min and max also absorbs the flip, which swaps
    // top and bottom.
    ImVec2 min(FLT_MAX, FLT_MAX);
    ImVec2 max(-FLT_MAX, -FLT_MAX);
    for (const Vector2 corner : command.corners) {
        const ImVec2 p = Flipped(corner, screenHeight);
        min = ImVec2(std::min(min.x, p.x), std::min(min.y, p.y));
        max = ImVec2(std::max(max.x, p.x), std::max(max.y, p.y));
    }
    ImFont* font = ImGui::GetFont();
    const char* begin = command.text->c_str();
    const char* end = begin + command.text->size();
    const float wrap = max.x - min.x;
    const ImVec2 size = font->CalcTextSizeA(command.fontPixels, FLT_MAX, wrap, begin, end);
    float fx = 0.0f;
    float fy = 0.0f;
    AlignmentFractions(command.alignment, fx, fy);
    // Shares out the room left over: text 80 wide in a box of 200, centred, starts 60 in.
    const ImVec2 at(min.x + (wrap - size.x) * fx, min.y + (max.y - min.y - size.y) * fy);
    draw.AddText(font, command.fontPixels, at, Packed(command.color), begin, end, wrap);
}

} // namespace

void UiImGuiRenderer::Draw(const UiDrawList& list, void* imguiDrawList, float screenHeight) const
{
    ImDrawList& draw = *static_cast<ImDrawList*>(imguiDrawList);
    for (const UiDrawCommand& command : list.commands()) {
        if (command.kind == UiDrawKind::Text) {
            DrawText(draw, command, screenHeight);
            continue;
        }
        void* texture = command.sprite && !command.sprite->empty() && textures ? textures.Invoke(*command.sprite) : nullptr;
        DrawFan(draw, command, list.points(), texture, screenHeight);
    }
}

} // namespace engine
