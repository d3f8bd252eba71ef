#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace slowfire {

// A pooled arrow on the HUD that turns every frame towards where a hit came from, as seen
// from the camera; its lifetime is its template's. Back in the pool it points nowhere.
class IncomingDamageArrow : public engine::Component {
public:
    engine::Vector3 hitOrigin;                        // zero: none
    engine::Handle<engine::GameObject> cameraTransform;
    engine::Handle<engine::RectTransform> currentTransform; // turned about the screen's axis

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("currentTransform", currentTransform);
    }

    void Update() override;
    void OnDisable() override { hitOrigin = engine::Vector3::zero(); }
};

} // namespace slowfire
