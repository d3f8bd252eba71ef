#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class DataPoint;

// On the terminal's animated part: the unlock animation's "Spawn" event reaches the terminal here.
class DataPointEventHandler : public engine::Component {
public:
    engine::Handle<DataPoint> dataPoint;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("dataPoint", dataPoint);
    }

    void Start() override;
    void OnDestroy() override;

    void Spawn();
};

} // namespace slowfire
