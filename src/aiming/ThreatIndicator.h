#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class ClipPlayer;
class GameObject;
class Image;
class RectTransform;
class Transform;
}

namespace slowfire {

class SphereTargetDetection;

// An arrow round the crosshair towards the nearest enemy in range that lies outside the
// forward cone. When only a few enemies are left it searches far wider and shows the one it
// finds through walls. Looks every detectionRate seconds of the game clock.
class ThreatIndicator : public engine::Component {
public:
    float detectionRate = 0.25f;   // seconds between two looks
    float maxAngle = 30.0f;        // half-angle of the forward cone with no arrow, degrees
    float defaultMaxRange = 15.0f; // search range
    float extendedRange = 750.0f;  // search range when few enemies are left
    engine::Handle<SphereTargetDetection> targetDetection;
    engine::Handle<engine::RectTransform> arrow;   // turned about the screen's axis
    engine::Handle<engine::Image> arrowImage;
    engine::Handle<engine::ClipPlayer> arrowAnimation; // its pulse; optional
    engine::Handle<engine::GameObject> target;     // the last enemy pointed at
    float range = 0.0f;                            // defaultMaxRange from the first frame
    bool lowEnemyCount = false;                    // few enemies are left

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("detectionRate", detectionRate);
        v.Field("maxAngle", maxAngle);
        v.Field("defaultMaxRange", defaultMaxRange);
        v.Field("extendedRange", extendedRange);
        v.Field("targetDetection", targetDetection);
        v.Field("arrow", arrow);
        v.Field("arrowImage", arrowImage);
        v.Field("arrowAnimation", arrowAnimation);
    }

    void Start() override;

    void UpdateLowEnemyStatus(bool status);
    // One look (run as a repeating delayed call).
    void PointToThreat();

private:
    engine::Transform* FindThreat(SphereTargetDetection& detection) const;
    void ShowArrow(float bearing);
    void HideArrow();

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
