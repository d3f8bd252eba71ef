#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Dropdown;
class EventSystem;
class GameObject;
class Graphic;
class Image;
struct SpriteRef;

enum class UiDrawKind { Image, Text };

struct UiDrawPoint {
    Vector2 position; // screen pixels, origin bottom left
    Vector2 uv;       // 0 to 1 over the widget's rectangle, v up
};

// One thing to draw. Images are a triangle fan (the first point is shared by every
// triangle) covering what their fill shows; texts are a string in a rectangle.
struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Image;
    Color color;                       // alpha includes canvas groups and press/disabled tints
    const SpriteRef* sprite = nullptr; // images; an empty name draws plain colour
    int firstPoint = 0;
    int pointCount = 0;
    std::array<Vector2, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
    const std::string* text = nullptr; // texts
    float fontPixels = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// What the world's canvases show this frame, in drawing order: canvases by sortingOrder,
// each tree parents before children, open dropdown lists over their canvas. Headless; the
// app turns it into pixels (UiImGuiRenderer). Refills its own buffers: nothing is allocated
// once they have grown to the screen's size.
class UiDrawList {
public:
    UiDrawList();

    void Build(const EventSystem& events);

    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    const std::vector<UiDrawPoint>& points() const { return points_; }

private:
    // 'groupAlpha' is what the canvas groups above 'object' multiply its alpha by.
    void Walk(GameObject& object, const RectTransform::Placement* parent, float groupAlpha);
    void AddGraphic(const Graphic& graphic, const RectTransform::Placement& placement, float groupAlpha);
    void AddImageShape(const Image& image, const std::array<Vector2, 4>& corners);
    void AddRadialShape(const Image& image, const std::array<Vector2, 4>& corners);
    void AddPoint(const std::array<Vector2, 4>& corners, Vector2 uv);
    void AddDropdownList(const Dropdown& dropdown);

    std::vector<UiDrawCommand> commands_;
    std::vector<UiDrawPoint> points_;
    std::vector<const Dropdown*> openDropdowns_;
};

} // namespace engine
