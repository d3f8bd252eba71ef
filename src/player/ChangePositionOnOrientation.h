#pragma once
#include "platform/core/Component.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// Moves a HUD element between its upright and its landscape place as the screen turns (a
// widget's anchored position, or the object's local position).
class ChangePositionOnOrientation : public engine::Component {
public:
    engine::Vector3 defaultPosition;
    engine::Vector3 landscapePosition;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("defaultPosition", defaultPosition);
        v.Field("landscapePosition", landscapePosition);
    }

    void Start() override;
    void ChangePosition(bool onLandscape);

private:
    void MoveTo(const engine::Vector3& position);

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
