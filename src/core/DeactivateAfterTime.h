#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// Switches its object off 'duration' scaled seconds after it was switched on.
class DeactivateAfterTime : public engine::Component {
public:
    float duration = 0.4f;

    void OnEnable() override;
    void Deactivate();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("duration", duration);
    }
};

} // namespace slowfire
