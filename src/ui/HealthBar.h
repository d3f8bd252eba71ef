#pragma once
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "ui/FollowedValue.h"
#include "ui/ProgressBar.h"

namespace slowfire {

// The bar of something with health: it follows its owner's health from initialisation on.
// A bar shown over an enemy also follows a point of it on the screen, moved every
// updatePositionRate seconds (scaled) while it is enabled, and hides while the point is behind
// the camera.
class HealthBar : public ProgressBar {
public:
    float updatePositionRate = 0.02f; // seconds between two moves over the followed point
    engine::Vector3 positionOffset;   // world offset from the followed point
    engine::Handle<engine::GameObject> graphics; // what shows; hidden from creation

    float maxValue = 0.0f;
    float currentValue = 0.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ProgressBar::Reflect(v);
        v.Field("updatePositionRate", updatePositionRate);
        v.Field("positionOffset", positionOffset);
        v.Field("graphics", graphics);
    }

    void Awake() override;

    // Follows 'updateHealth' of 'entityHealth' from now on; null for either follows nobody.
    void InitializeHealthBar(engine::Component* entityHealth, FollowedValue::Changed* updateHealth, float maxHealth);
    // Shows the graphics over 'anchor' (plus positionOffset) while the anchor exists.
    void EnableHealthBar(engine::GameObject* anchor);
    void DisableHealthBar();
    // Stops following the owner's health.
    void DisableEvent() { followed_.Stop(); }
    engine::Component* owner() const { return followed_.owner(); }
    engine::GameObject* anchor() const { return anchor_.Get(); }

private:
    void FollowHealth(float current, float maximum, float added);
    void FollowAnchor();
    void ShowGraphics(bool shown);

    FollowedValue followed_;
    engine::Handle<engine::GameObject> anchor_;
};

} // namespace slowfire
