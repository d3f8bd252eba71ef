/*
 * Flattens the canvases' object trees into draw commands and a shared list of points. Build
 * empties both, then takes one canvas at a time; Walk carries placement and group alpha down the
 * tree and hands visible graphics to AddGraphic, which emits a text command or has AddImageShape
 * produce a fan. Fill shapes are worked out in uv space, 0 to 1 over the widget, and AddPoint maps
 * them to the screen. Commands point at the widgets' own strings and sprites, so they must be
 * drawn before those widgets change or go away.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace engine {

namespace {

constexpr size_t kCommandCapacity = 512;
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr float kDefaultRowFontSize = 14.0f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The tint an operated widget gives the graphic on its own object.
Color TintOf(const GameObject& object)
{
    // Looks only at the graphic's own object, so a label on a child of a disabled button keeps its
    // colour.
    const Selectable* selectable = object.GetComponent<Selectable>();
    if (!selectable)
        return Color::white();
    if (!selectable->IsInteractable())
        return kDisabledTint;
    const auto* button = dynamic_cast<const Button*>(selectable);
    return button && button->pressed() ? kPressedTint : Color::white();
}

// Where a radial fill pivots and the direction (degrees) its clockwise sweep starts from.
struct Radial {
    Vector2 pivot;
    float clockwiseStart;
    float span;
};

Radial RadialOf(FillMethod method, int origin)
{
    // Brings any origin into 0 to 3, negative ones too: -1 % 4 is -1, plus 4 is 3.
    const int o = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Radial90: {
        // Each entry is pivot, clockwise start and span. The first pivots at the bottom left and
        // sweeps from 90 degrees (up) down to 0 (right).
        static constexpr Radial kCorners[] = {{{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
        return kCorners[o];
    }
    case FillMethod::Radial180: {
        static constexpr Radial kEdges[] = {{{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
        return kEdges[o];
    }
    default: {
        static constexpr float kStarts[] = {-90, 0, 90, 180};
        return {{0.5f, 0.5f}, kStarts[o], 360};
    }
    }
}

Vector2 Direction(float degrees) { return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)}; }

// Where a ray from 'from' (inside the unit square) leaves the square.
Vector2 ExitPoint(Vector2 from, Vector2 direction)
{
    // The nearest side the ray heads for wins. Near-zero components are skipped: the computed
    // cosine of 90 degrees is a tiny non-zero number, and if negative it would make a ray going up
    // from (0, 0) leave through the left side at distance 0.
    float distance = Mathf::Infinity;
    if (direction.x > 1e-6f) distance = std::min(distance, (1.0f - from.x) / direction.x);
    if (direction.x < -1e-6f) distance = std::min(distance, -from.x / direction.x);
    if (direction.y > 1e-6f) distance = std::min(distance, (1.0f - from.y) / direction.y);
    if (direction.y < -1e-6f) distance = std::min(distance, -from.y / direction.y);
    return from + direction * distance;
}

float Wrap360(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

UiDrawList::UiDrawList()
{
    commands_.reserve(kCommandCapacity);
    points_.reserve(kCommandCapacity * 4);
    openDropdowns_.reserve(8);
}

void UiDrawList::Build(const EventSystem& events)
{
    commands_.clear();
    points_.clear();
    for (int i = 0; i < events.canvasCount(); ++i) {
        Canvas* canvas = events.GetCanvas(i);
        if (!canvas)
            continue;
        // Lists wait until their whole canvas is walked, so they cover its later siblings; a
        // following canvas still draws over them.
        openDropdowns_.clear();
        Walk(canvas->gameObject(), nullptr, 1.0f);
        for (const Dropdown* dropdown : openDropdowns_)
            AddDropdownList(*dropdown);
    }
}

// Objects without a rectangle are not widgets; nothing under them is drawn.
void UiDrawList::Walk(GameObject& object, const RectTransform::Placement* parent, float groupAlpha)
{
    if (!object.activeInHierarchy() || object.IsDestroyed())
        return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
        return;
    const RectTransform::Placement placement = rect->PlaceIn(parent);
    // A parent alpha of 0.5 and a group alpha of 0.5 give 0.25, or 0.5 when the group ignores its
    // parents. The parameter is a copy, so siblings are unaffected.
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
        groupAlpha = (group->ignoreParentGroups ? 1.0f : groupAlpha) * group->alpha;
    // Children of a faded-out group still walk: one that ignores its parents' groups shows.
    const Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->isActiveAndEnabled() && graphic->color.a * groupAlpha > 0.0f)
        AddGraphic(*graphic, placement, groupAlpha);
    if (const Dropdown* dropdown = object.GetComponent<Dropdown>(); dropdown && dropdown->expanded())
        openDropdowns_.push_back(dropdown);
    for (Transform* child : object.transform().children())
        Walk(child->gameObject(), &placement, groupAlpha);
}

void UiDrawList::AddGraphic(const Graphic& graphic, const RectTransform::Placement& placement, float groupAlpha)
{
    UiDrawCommand command;
    command.color = Multiply(graphic.color, TintOf(graphic.gameObject()));
    command.color.a *= groupAlpha;
    command.corners = RectTransform::ScreenCorners(placement);
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        command.kind = UiDrawKind::Text;
        command.text = &text->text;
        command.fontPixels = text->fontSize * placement.canvasScale;
        command.alignment = text->alignment;
        commands_.push_back(command);
        return;
    }
    // Whatever is not a Text is taken to be an Image; another kind of Graphic would need its own
    // branch before this cast.
    const auto& image = static_cast<const Image&>(graphic);
    command.sprite = &image.sprite;
    // An index, not a pointer: points_ may reallocate as it grows.
    command.firstPoint = static_cast<int>(points_.size());
    AddImageShape(image, command.corners);
    command.pointCount = static_cast<int>(points_.size()) - command.firstPoint;
    // A fan needs three points. An image filled to 0 adds none and gets no command; any leftover
    // points are dropped.
    if (command.pointCount >= 3)
        commands_.push_back(command);
    else
        points_.resize(command.firstPoint);
}

void UiDrawList::AddImageShape(const Image& image, const std::array<Vector2, 4>& corners)
{
    const bool filled = image.type == ImageType::Filled && image.fillAmount < 1.0f;
    if (filled && image.fillAmount <= 0.0f)
        return;
    if (filled && (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical)) {
        const float f = image.fillAmount;
        // Origin 1 fills from the far end: an amount of 0.25 covers 0.75 to 1, while other origins
        // cover 0 to 0.25. The uv is cut along with the position, so the sprite is cropped rather
        // than squeezed.
        const float low = image.fillOrigin == 1 ? 1.0f - f : 0.0f;
        const float high = image.fillOrigin == 1 ? 1.0f : f;
        const bool horizontal = image.fillMethod == FillMethod::Horizontal;
        const Vector2 a = horizontal ? Vector2{low, 0} : Vector2{0, low};
        const Vector2 b = horizontal ? Vector2{high, 1} : Vector2{1, high};
        for (const Vector2 uv : {a, Vector2{a.x, b.y}, b, Vector2{b.x, a.y}})
            AddPoint(corners, uv);
        return;
    }
    if (filled) {
        AddRadialShape(image, corners);
        return;
    }
    for (const Vector2 uv : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}})
        AddPoint(corners, uv);
}

// A fan from the pivot through the start of the sweep, every square corner the sweep
// passes, and its end: exact, since between corners the fill's edge is a side of the square.
void UiDrawList::AddRadialShape(const Image& image, const std::array<Vector2, 4>& corners)
{
    const Radial radial = RadialOf(image.fillMethod, image.fillOrigin);
    const float sweep = radial.span * image.fillAmount;
    const float sign = image.fillClockwise ? -1.0f : 1.0f;
    // A counter-clockwise fill starts at the other end of the span: the bottom-left quarter turn
    // begins at 0 degrees and rises toward 90.
    const float start = image.fillClockwise ? radial.clockwiseStart : radial.clockwiseStart - radial.span;
    AddPoint(corners, radial.pivot);
    AddPoint(corners, ExitPoint(radial.pivot, Direction(start)));
    std::array<std::pair<float, Vector2>, 4> passed{};
    int count = 0;
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        const Vector2 offset = corner - radial.pivot;
        // A quarter fill pivots on a corner, which has no angle from itself and is already the
        // fan's first point.
        if (offset.sqrMagnitude() < 1e-8f)
            continue;
        const float angle = std::atan2(offset.y, offset.x) * Mathf::Rad2Deg;
        // Degrees from the start in the direction of the sweep. For a full-circle fill starting at
        // 90, clockwise, amount 0.5, the sweep is 180: corner (1, 1) lies at 45 and (1, 0) at 135,
        // so both are passed, while (0, 0) at 225 and (0, 1) at 315 are not. The fan covers the
        // right half.
        const float along = Wrap360(sign * (angle - start));
        // A corner right at the start or end is left out, since ExitPoint already yields that
        // point.
        if (along > 1e-4f && along < sweep - 1e-4f)
            passed[count++] = {along, corner};
    }
    // An insertion sort over at most four corners. The fan must meet them in sweep order or its
    // triangles would overlap.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && passed[j - 1].first > passed[j].first; --j)
            std::swap(passed[j - 1], passed[j]);
    for (int i = 0; i < count; ++i)
        AddPoint(corners, passed[i].second);
    AddPoint(corners, ExitPoint(radial.pivot, Direction(start + sign * sweep)));
}

void UiDrawList::AddPoint(const std::array<Vector2, 4>& corners, Vector2 uv)
{
    // The corners form a parallelogram: bottom-left plus the two side vectors.
    const Vector2 position = corners[0] + (corners[3] - corners[0]) * uv.x + (corners[1] - corners[0]) * uv.y;
    points_.push_back({position, uv});
}

void UiDrawList::AddDropdownList(const Dropdown& dropdown)
{
    const Image* background = dropdown.GetComponent<Image>();
    const Text* caption = dropdown.captionText.Get();
    const RectTransform* rect = dropdown.GetComponent<RectTransform>();
    const float scale = rect ? rect->canvasScale() : 1.0f;
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        UiDrawCommand row;
        row.corners = dropdown.OptionScreenCorners(i);
        row.color = background ? background->color : Color::white();
        row.sprite = background ? &background->sprite : nullptr;
        row.firstPoint = static_cast<int>(points_.size());
        for (const Vector2 uv : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}})
            AddPoint(row.corners, uv);
        row.pointCount = 4;
        commands_.push_back(row);

        UiDrawCommand label;
        label.kind = UiDrawKind::Text;
        label.corners = row.corners;
        label.color = caption ? caption->color : Color::black();
        // Points into the options vector itself, so the options must not be changed until the list
        // has been drawn.
        label.text = &dropdown.options[i];
        // The caption's size is in canvas units: 14 at a canvas scale of 2 gives 28 pixels.
        label.fontPixels = (caption ? caption->fontSize : kDefaultRowFontSize) * scale;
        label.alignment = TextAnchor::MiddleLeft;
        commands_.push_back(label);
    }
}

} // namespace engine
