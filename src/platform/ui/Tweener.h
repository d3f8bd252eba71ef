#pragma once
#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Tween.h"

#include <array>

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class RectTransform;
class Slider;
class World;

// Animates widget values over time, after Update (AfterUpdate), on the scaled or the real
// clock, with an easing curve. A tween counts the frames after the one it was created in,
// so a one-second tween made at 60 frames per second ends exactly 60 frames later. A
// tween whose target is destroyed stops silently, without its completion. Tweens live in
// a fixed pool of kCapacity: starting one allocates nothing; when all are in use the new
// one is refused with a log line. Cost: one pass over the pool per frame.
class Tweener final : public WorldSystem {
public:
    static constexpr int kCapacity = 256;

    explicit Tweener(World& world) : world_(world) {}
    static Tweener& Ensure(World& world);

    void AfterUpdate() override;

    Tween Scale(RectTransform& target, Vector2 to, float seconds);
    Tween AnchoredPosition(RectTransform& target, Vector2 to, float seconds);
    // Sets the value through Slider::SetValue, so its listeners hear every step.
    Tween SliderValue(Slider& target, float to, float seconds);
    // The colour alpha of an image or text.
    Tween Fade(Graphic& target, float toAlpha, float seconds);
    Tween Fade(CanvasGroup& target, float toAlpha, float seconds);

    // Kills every tween of 'target'; returns how many.
    int KillAll(const Component& target, bool complete = false);
    int activeCount() const;

private:
    friend class Tween;
    enum class Property { Scale, AnchoredPosition, SliderValue, GraphicAlpha, GroupAlpha };
    struct Slot {
        uint32_t serial = 0;
        bool active = false;
        bool started = false;
        Property property = Property::Scale;
        Handle<Component> target;
        Vector2 from;
        Vector2 to;
        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;
        int createdFrame = 0;
        Ease ease = Ease::Linear;
        TweenClock clock = TweenClock::Scaled;
        Delegate<void()> onComplete;
    };

    Tween Start(Component& target, Property property, Vector2 to, float seconds);
    Slot* Find(int slot, uint32_t serial);
    const Slot* Find(int slot, uint32_t serial) const;
    void Advance(Slot& slot, float deltaTime);
    void Finish(Slot& slot, bool complete);
    static Vector2 Read(Component& target, Property property);
    static void Write(Component& target, Property property, Vector2 value);

    World& world_;
    std::array<Slot, kCapacity> slots_;
    uint32_t nextSerial_ = 1;
};

} // namespace engine
