#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"

namespace engine {
class RectTransform;
}

namespace slowfire {

class ObjectPooler;

// On the HUD: a marker where a player bullet ended its flight without hitting anything, as
// the main camera sees that point. A point behind the camera gets none (it would show
// mirrored), nor does a miss when the marker pool has none free.
class MissMarkerManager : public engine::Component {
public:
    engine::Handle<engine::RectTransform> parent;
    engine::Handle<ObjectPooler> missMarkers; // pool index 0: the marker

    void OnEnable() override;

    void DisplayMarker(bool goodHit, engine::Vector3 pos);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("parent", parent);
        v.Field("missMarkers", missMarkers);
    }

private:
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
