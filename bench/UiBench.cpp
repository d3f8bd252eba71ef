/*
 * Measures a combat HUD with no game behind it, once as whole frames and once as bare raycasts.
 * BuildHud makes the widgets, HudPlay owns the world and moves scripted fingers over them, and
 * both benchmarks play through HudPlay. Pulse counts its tweens in a static shared by the whole
 * process, so a run measures them as a difference.
 */
#include "Work.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/Tweener.h"
#include "platform/ui/UiDrawList.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerPulse = 25; // a 0.4 s tween

// Anchor and pivot are the same point, so position leads from that point of the parent to the same
// point of the widget: anchor {1, 0}, position {-100, 100} and size 200 span x 1620 to 1820 and y
// 100 to 300 on the canvas. The parent needs its RectTransform first.
RectTransform* AddWidget(World& world, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject* object = world.CreateGameObject("widget");
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    rect->SetParent(parent.GetComponent<RectTransform>());
    return rect;
}

// Keeps a pulse tween running on its widget: each completion starts the next one.
class Pulse final : public Component {
public:
    static inline int64_t tweensStarted = 0; // of every pulse
    void Start() override { Next(); }
    // Swings between 1 and 1.2: a widget at normal size grows, a grown one shrinks back.
    void Next()
    {
        ++tweensStarted;
        RectTransform& rect = *GetComponent<RectTransform>();
        const Vector2 to = rect.scale.x > 1.0f ? Vector2::one() : Vector2{1.2f, 1.2f};
        Tweener::Ensure(world()).Scale(rect, to, 0.4f).SetEase(Ease::InOutQuad).OnComplete(this, &Pulse::Next);
    }
};

// A combat HUD: joystick, look pad, four touch buttons, a slider, 40 radial cooldown
// images with pulse tweens and 12 texts, over a full-screen image.
void BuildHud(World& world)
{
    Screen::Ensure(world).SetResolution(1920, 1080);
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->referenceResolution = {1920, 1080};
    AddWidget(world, *root, {0, 0}, {}, {960, 1080})->gameObject().AddComponent<TouchPad>();
    // Relies on the pad being the root's newest, hence last, child.
    root->transform().children().back()->gameObject().AddComponent<Image>()->color.a = 0.0f;
    // Covers 100 to 400 on both axes; its centre {250, 250} is where HudPlay puts finger 1 down.
    RectTransform* stick = AddWidget(world, *root, {0, 0}, {100, 100}, {300, 300});
    stick->gameObject().AddComponent<Image>();
    stick->gameObject().AddComponent<Joystick>()->handle = AddWidget(world, stick->gameObject(), {0.5f, 0.5f}, {}, {80, 80});
    const char* buttons[] = {"Fire", "Reload", "Change Weapon", "Jump"};
    // The zones step left by 220, so the fourth spans x 960 to 1160 and just meets the pad's edge.
    for (int i = 0; i < 4; ++i) {
        RectTransform* zone = AddWidget(world, *root, {1, 0}, {-100.0f - 220.0f * i, 100}, {200, 200});
        zone->gameObject().AddComponent<Image>();
        zone->gameObject().AddComponent<TouchButton>()->buttonName = buttons[i];
    }
    RectTransform* slider = AddWidget(world, *root, {0.5f, 1}, {0, -100}, {600, 40});
    slider->gameObject().AddComponent<Image>();
    slider->gameObject().AddComponent<Slider>();
    for (int i = 0; i < 40; ++i) {
        RectTransform* icon = AddWidget(world, *root, {0, 1}, {40.0f + 45.0f * i, -40}, {40, 40});
        auto* image = icon->gameObject().AddComponent<Image>();
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Radial360;
        // Runs from 0.3 to 0.885, so no icon is empty or full.
        image->fillAmount = 0.3f + 0.015f * i;
        icon->gameObject().AddComponent<Pulse>();
    }
    for (int i = 0; i < 12; ++i) {
        RectTransform* label = AddWidget(world, *root, {1, 1}, {-40, -40.0f - 40.0f * i}, {300, 36});
        label->gameObject().AddComponent<Text>()->text = "Netcoin 1200";
    }
}

// Two fingers on the HUD every frame (joystick circling, look pad dragging), a fire tap
// every half second, 40 tweens running, and the draw list rebuilt.
struct HudPlay {
    // Declared first: script is built on the world and must be destroyed before it.
    World world;
    ScriptedInput script{world};
    UiDrawList drawList;
    int frame = 0;

    HudPlay()
    {
        BuildHud(world);
        script.TouchDown(1, {250, 250});
        script.TouchDown(2, {600, 600});
    }
    void Frame()
    {
        // A full circle takes about 126 frames. Finger 1 stays within 130 to 370, inside the
        // joystick, and finger 2 within x 400 to 800, inside the pad.
        const float angle = static_cast<float>(frame) * 0.05f;
        script.TouchMove(1, {250 + 120 * std::cos(angle), 250 + 120 * std::sin(angle)});
        script.TouchMove(2, {600 + 200 * std::sin(angle), 600});
        // {1720, 200} is the middle of the Fire zone; the finger stays down for five steps out of
        // thirty.
        if (frame % 30 == 0)
            script.TouchDown(3, {1920 - 200, 200});
        if (frame % 30 == 5)
            script.TouchUp(3);
        world.Step(kFrame);
        drawList.Build(EventSystem::Ensure(world));
        ++frame;
    }
};

void BM_HudFrame(benchmark::State& state)
{
    HudPlay play;
    for (int i = 0; i < 120; ++i)
        play.Frame(); // warm up buffers and pools
    const int64_t tweensBefore = Pulse::tweensStarted;
    const bench::AllocationMeter allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        play.Frame();
        ++frames;
    }
    allocations.ReportPer(state, "frame", frames);
    const auto commands = static_cast<double>(play.drawList.commands().size());
    bench::ReportWork(state, "draw commands", commands, commands > 0.0);
    // Forty pulses, each restarting after about 24 frames, give roughly 1.7 a frame.
    const int64_t tweens = Pulse::tweensStarted - tweensBefore;
    bench::ReportWork(state, "tweens started/frame", static_cast<double>(tweens) / static_cast<double>(frames),
                      bench::SeenIn(tweens, frames, kFramesPerPulse));
}
BENCHMARK(BM_HudFrame);

void BM_RaycastThroughHud(benchmark::State& state)
{
    HudPlay play;
    // One step runs the HUD's first frame; it then stands still while the rays are cast.
    play.Frame();
    EventSystem& events = EventSystem::Ensure(play.world);
    float x = 0.0f;
    int64_t struck = 0;
    for (auto _ : state) {
        // Height 540 lies above the buttons (top 300) and below the texts (lowest edge 564), so
        // the pad is the one widget on the ray's path, up to x 960.
        GameObject* found = events.Raycast({x, 540});
        benchmark::DoNotOptimize(found);
        struck += found ? 1 : 0;
        // Visits 0, 37, 74 and so on to 1924, then starts over: 53 points.
        x = x > 1900.0f ? 0.0f : x + 37.0f;
    }
    bench::ReportWork(state, "widgets struck/raycast", static_cast<double>(struck) / static_cast<double>(state.iterations()),
                      struck > 0);
}
BENCHMARK(BM_RaycastThroughHud);

} // namespace

BENCHMARK_MAIN();
