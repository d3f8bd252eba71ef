#pragma once
#include "platform/core/Component.h"

namespace slowfire {

// A short-lived effect of a pool: once enabled it leaves its parent, and 'lifeTime' scaled
// seconds later it goes back to the origin and off, free for the pool again. Enabled anew it
// lives its whole time again.
class DisableAfterTime : public engine::Component {
public:
    float lifeTime = 4.0f;

    void OnEnable() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("lifeTime", lifeTime);
    }

private:
    engine::Coroutine DisableLater();
};

} // namespace slowfire
