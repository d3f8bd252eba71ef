/*
 * Builds the HUD tree once, from small helpers that stack on each other: a rectangle gains an
 * image, an image becomes a disc, a disc becomes a button with a label. Build makes the canvas
 * first and hangs the widgets under it, and the order of creation decides what lies on top. Marks
 * and captions are taken out of raycasts, so touches reach the pad, joystick or button beneath
 * them. After that the widgets work on their own; nothing here runs per frame.
 */
#include "RangeHud.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"

#include <string_view>

namespace slowfire {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kCrosshair{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Color kPadShade = Color::clear(); // unseen: it only catches fingers
constexpr Color kJoystickBase{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color kJoystickHandle{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kFireButton{0.92f, 0.22f, 0.18f, 0.75f};
constexpr Color kWeaponButton{0.20f, 0.55f, 0.95f, 0.75f};
constexpr Color kReloadButton{0.95f, 0.75f, 0.15f, 0.75f};
constexpr Color kLabel{1.0f, 1.0f, 1.0f, 0.95f};

// One value serves as both anchors and the pivot, so 'position' runs from a point of the parent to
// the same point of the widget. With anchor {1, 0} and position {-60, 60}, the widget's lower
// right corner sits 60 units in from the parent's lower right corner, whatever the widget's size.
engine::RectTransform* AddRect(engine::World& w, std::string_view name, engine::RectTransform* parent, Vector2 anchor,
                               Vector2 position, Vector2 size)
{
    engine::GameObject* object = w.CreateGameObject(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    rect->SetParent(parent);
    return rect;
}

engine::Image* AddImage(engine::World& w, std::string_view name, engine::RectTransform* parent, Vector2 anchor,
                        Vector2 position, Vector2 size, Color color)
{
    auto* image = AddRect(w, name, parent, anchor, position, size)->gameObject().AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A round widget: the built-in "Circle" sprite, or "Ring" for an outline.
engine::Image* AddDisc(engine::World& w, std::string_view name, engine::RectTransform* parent, Vector2 anchor,
                       Vector2 position, float diameter, Color color, const char* sprite = "Circle")
{
    engine::Image* disc = AddImage(w, name, parent, anchor, position, {diameter, diameter}, color);
    disc->sprite.name = sprite;
    return disc;
}

// The empty size does not matter, since Stretch makes the label fill its parent; the alignment
// then places the text within that area.
void AddLabel(engine::World& w, engine::RectTransform* parent, std::string_view text, float fontSize,
              engine::TextAnchor alignment)
{
    engine::RectTransform* rect = AddRect(w, "Label", parent, {0.5f, 0.5f}, {}, {});
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = kLabel;
    // The label covers its whole parent, so as a raycast target it would take the touches meant
    // for the button below.
    label->raycastTarget = false;
}

// 'button' names both the object and the input button it presses, so it must equal the name that
// gameplay asks for: RangeTrigger reads "Fire". The caption is only the text shown.
void AddButton(engine::World& w, engine::RectTransform* canvas, std::string_view button, std::string_view caption,
               Vector2 position, float diameter, Color color)
{
    engine::Image* disc = AddDisc(w, button, canvas, {1.0f, 0.0f}, position, diameter, color);
    disc->gameObject().AddComponent<engine::TouchButton>()->buttonName = button;
    AddLabel(w, disc->rectTransform(), caption, 24.0f, engine::TextAnchor::MiddleCenter);
}

// Each bar is 14 long and centred 16 from the middle, so it covers 9 to 23 units out and leaves a
// gap around the dot, whose radius is 2.5. None of the pieces is a raycast target: a click in the
// middle of the view must find the look pad, or MouseCapture would take the crosshair for a widget
// and refuse the capture.
void AddCrosshair(engine::World& w, engine::RectTransform* canvas)
{
    const Vector2 centre{0.5f, 0.5f};
    for (Vector2 offset : {Vector2{-16.0f, 0.0f}, Vector2{16.0f, 0.0f}})
        AddImage(w, "Crosshair", canvas, centre, offset, {14.0f, 3.0f}, kCrosshair)->raycastTarget = false;
    for (Vector2 offset : {Vector2{0.0f, -16.0f}, Vector2{0.0f, 16.0f}})
        AddImage(w, "Crosshair", canvas, centre, offset, {3.0f, 14.0f}, kCrosshair)->raycastTarget = false;
    AddDisc(w, "Crosshair Dot", canvas, centre, {}, 5.0f, kCrosshair)->raycastTarget = false;
}

void AddJoystick(engine::World& w, engine::RectTransform* canvas)
{
    engine::Image* base = AddDisc(w, "Joystick", canvas, {0.0f, 0.0f}, {60.0f, 50.0f}, 200.0f, kJoystickBase, "Ring");
    engine::Image* handle = AddDisc(w, "Joystick Handle", base->rectTransform(), {0.5f, 0.5f}, {}, 90.0f, kJoystickHandle);
    // The handle lies over the middle of the base, where a thumb lands; letting touches through
    // leaves them to the base, which carries the joystick.
    handle->raycastTarget = false;
    auto* joystick = base->gameObject().AddComponent<engine::Joystick>();
    joystick->handle = handle->rectTransform();
    joystick->handleRange = 0.5f;
}

} // namespace

void RangeHud::Build(engine::World& w)
{
    engine::GameObject* root = w.CreateGameObject("HUD");
    auto* canvasRect = root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->matchWidthOrHeight = 0.5f;

    // The look pad first, so the buttons and the joystick lie over it.
    engine::RectTransform* pad = AddRect(w, "Look Pad", canvasRect, {0.5f, 0.5f}, {}, {});
    // Separate anchors replace the single point set by AddRect: the pad spans from 40% of the
    // width to the right edge, over the full height. On the 1280 reference it starts at 512, clear
    // of the joystick, which ends at 260.
    pad->anchorMin = {0.4f, 0.0f};
    pad->anchorMax = {1.0f, 1.0f};
    // With stretched anchors the size is a difference from the anchored area, so zero makes the
    // pad fill it exactly.
    pad->sizeDelta = {};
    pad->gameObject().AddComponent<engine::Image>()->color = kPadShade;
    pad->gameObject().AddComponent<engine::TouchPad>();

    AddCrosshair(w, canvasRect);
    AddJoystick(w, canvasRect);
    // Fire covers 60 to 220 units from the right and from the bottom. The weapon button starts 250
    // from the right and the reload button 250 above the bottom, which leaves 30 units between
    // each of them and Fire.
    AddButton(w, canvasRect, "Fire", "FIRE", {-60.0f, 60.0f}, 160.0f, kFireButton);
    AddButton(w, canvasRect, "Change Weapon", "GUN", {-250.0f, 50.0f}, 110.0f, kWeaponButton);
    AddButton(w, canvasRect, "Reload", "R", {-75.0f, 250.0f}, 95.0f, kReloadButton);

    engine::RectTransform* title = AddRect(w, "Title", canvasRect, {0.0f, 1.0f}, {24.0f, -18.0f}, {520.0f, 40.0f});
    AddLabel(w, title, "FIRING RANGE", 30.0f, engine::TextAnchor::UpperLeft);
}

} // namespace slowfire
