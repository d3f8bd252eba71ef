#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Color.h"

namespace engine {
class GameObject;
class Graphic;
}

namespace slowfire {

// The mark round the crosshair that tells a shot struck something with health: shown for
// 'showSeconds' of real time (so it reads in slow motion too) in the head or body colour.
class HitMarker : public engine::Component {
public:
    engine::Handle<engine::Graphic> marker;
    engine::Color headColor{1.0f, 0.25f, 0.2f, 1.0f};
    engine::Color bodyColor = engine::Color::white();
    float showSeconds = 0.15f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("marker", marker);
        v.Field("headColor", headColor);
        v.Field("bodyColor", bodyColor);
        v.Field("showSeconds", showSeconds);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isShown() const { return shownFor_ > 0.0f; }

private:
    void OnHit(int hitIndex, engine::GameObject* struck);
    void SetShown(bool shown);

    float shownFor_ = 0.0f; // real seconds left
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
