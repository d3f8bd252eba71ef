/*
 * Moves widget values toward an end value from a fixed array of slots. The public starters funnel
 * into Start, which claims the first free slot and returns a handle made of its index and serial;
 * Find checks that pair, so a stale handle cannot reach a reused slot. AfterUpdate feeds frame
 * time to Advance, which waits out the delay, reads the start value once, writes eased steps and
 * leaves the last one to Finish. Read and Write translate the stored property into the widget's
 * own field or setter.
 */
#include "platform/ui/Tweener.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {

namespace {

constexpr std::string_view kPoolFull = "Tweener: all tween slots are in use; tween refused";
// Frame times are floats: sixty of 1/60 may add up to a hair under one second.
constexpr double kEndTolerance = 1e-5;

Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

} // namespace

Tweener& Tweener::Ensure(World& world)
{
    if (Tweener* tweener = world.GetSystem<Tweener>())
        return *tweener;
    return world.AddSystem<Tweener>(world);
}

Tween Tweener::Scale(RectTransform& target, Vector2 to, float seconds)
{
    return Start(target, Property::Scale, to, seconds);
}
Tween Tweener::AnchoredPosition(RectTransform& target, Vector2 to, float seconds)
{
    return Start(target, Property::AnchoredPosition, to, seconds);
}
Tween Tweener::SliderValue(Slider& target, float to, float seconds)
{
    return Start(target, Property::SliderValue, {to, 0.0f}, seconds);
}
Tween Tweener::Fade(Graphic& target, float toAlpha, float seconds)
{
    return Start(target, Property::GraphicAlpha, {toAlpha, 0.0f}, seconds);
}
Tween Tweener::Fade(CanvasGroup& target, float toAlpha, float seconds)
{
    return Start(target, Property::GroupAlpha, {toAlpha, 0.0f}, seconds);
}

Tween Tweener::Start(Component& target, Property property, Vector2 to, float seconds)
{
    for (int i = 0; i < kCapacity; ++i) {
        Slot& slot = slots_[i];
        if (slot.active)
            continue;
        // Wipes the previous tween's ease, delay, clock and completion, which would otherwise
        // carry over.
        slot = Slot{};
        slot.serial = nextSerial_++;
        slot.active = true;
        slot.property = property;
        slot.target = &target;
        slot.to = to;
        slot.duration = seconds > 0.0f ? seconds : 0.0f;
        slot.createdFrame = world_.time.frameCount;
        return Tween(this, i, slot.serial);
    }
    Debug::LogError(kPoolFull);
    // An empty handle: setters chained onto a refused tween do nothing, so callers need no check.
    return {};
}

void Tweener::AfterUpdate()
{
    const Time& time = world_.time;
    for (Slot& slot : slots_) {
        // This also skips a tween started by a completion callback during this very pass,
        // whichever slot it landed in.
        if (!slot.active || slot.createdFrame == time.frameCount)
            continue;
        Advance(slot, slot.clock == TweenClock::Real ? time.unscaledDeltaTime : time.deltaTime);
    }
}

void Tweener::Advance(Slot& slot, float deltaTime)
{
    Component* target = slot.target.Get();
    if (!target) {
        slot.active = false;
        return;
    }
    slot.elapsed += deltaTime;
    if (slot.elapsed + kEndTolerance < slot.delay)
        return;
    // Read after the delay rather than in Start, so changes made to the widget while waiting are
    // the starting point.
    if (!slot.started) {
        slot.started = true;
        slot.from = Read(*target, slot.property);
    }
    // Time past the delay counts: with a delay of 0.5 and 0.6 elapsed, the tween is already 0.1
    // seconds in.
    const double running = slot.elapsed - slot.delay;
    // A zero duration ends here, before the division below.
    if (slot.duration <= 0.0f || running + kEndTolerance >= slot.duration) {
        Finish(slot, true);
        return;
    }
    const float t = Easing::Evaluate(slot.ease, static_cast<float>(running / slot.duration));
    Write(*target, slot.property, LerpUnclamped(slot.from, slot.to, t));
}

void Tweener::Finish(Slot& slot, bool complete)
{
    slot.active = false;
    Component* target = slot.target.Get();
    if (!complete || !target)
        return;
    // Writes the end value itself rather than a last eased step, so the tween lands on it exactly.
    Write(*target, slot.property, slot.to);
    // Last: the callback may start tweens, even in this very slot.
    const Delegate<void()> callback = slot.onComplete;
    if (callback.IsAlive())
        callback.Invoke();
}

int Tweener::KillAll(const Component& target, bool complete)
{
    int killed = 0;
    for (Slot& slot : slots_) {
        // Matches one component, not its object: killing a Graphic's fades leaves a Scale tween on
        // the same object's RectTransform running.
        if (!slot.active || slot.target.id() != target.id())
            continue;
        Finish(slot, complete);
        ++killed;
    }
    return killed;
}

// A slot whose target was destroyed still counts until Advance next visits it, though Find already
// treats it as gone.
int Tweener::activeCount() const
{
    int count = 0;
    for (const Slot& slot : slots_)
        count += slot.active ? 1 : 0;
    return count;
}

Tweener::Slot* Tweener::Find(int slot, uint32_t serial)
{
    return const_cast<Slot*>(static_cast<const Tweener*>(this)->Find(slot, serial));
}

const Tweener::Slot* Tweener::Find(int slot, uint32_t serial) const
{
    if (slot < 0 || slot >= kCapacity)
        return nullptr;
    const Slot& found = slots_[slot];
    return found.active && found.serial == serial && found.target ? &found : nullptr;
}

// Single values travel in x with y at 0. The casts hold because each public starter pairs its
// property with the matching widget type; a new property needs a case here and in Write.
Vector2 Tweener::Read(Component& target, Property property)
{
    switch (property) {
    case Property::Scale:
        return static_cast<RectTransform&>(target).scale;
    case Property::AnchoredPosition:
        return static_cast<RectTransform&>(target).anchoredPosition;
    case Property::SliderValue:
        return {static_cast<Slider&>(target).value(), 0.0f};
    case Property::GraphicAlpha:
        return {static_cast<Graphic&>(target).color.a, 0.0f};
    case Property::GroupAlpha:
        return {static_cast<CanvasGroup&>(target).alpha, 0.0f};
    }
    return {};
}

void Tweener::Write(Component& target, Property property, Vector2 value)
{
    switch (property) {
    case Property::Scale:
        static_cast<RectTransform&>(target).scale = value;
        break;
    case Property::AnchoredPosition:
        static_cast<RectTransform&>(target).anchoredPosition = value;
        break;
    case Property::SliderValue:
        static_cast<Slider&>(target).SetValue(value.x);
        break;
    case Property::GraphicAlpha:
        static_cast<Graphic&>(target).SetAlpha(value.x);
        break;
    case Property::GroupAlpha:
        static_cast<CanvasGroup&>(target).alpha = value.x;
        break;
    }
}

} // namespace engine
