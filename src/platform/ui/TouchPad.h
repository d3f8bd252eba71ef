#pragma once
#include "platform/ui/PointerHandlers.h"
#include "platform/core/Component.h"

#include <string>

namespace engine {

// An on-screen zone that turns a finger's drag into per-frame axis deltas of the input
// ("Mouse X"/"Mouse Y" for a look pad, "Reload Swipe" for a swipe zone): each drag adds
// screen pixels times axisPerPixel to the named axes for the next frame. An empty name
// leaves that axis alone.
class TouchPad final : public Component, public IDragHandler {
public:
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    float axisPerPixel = 0.1f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("horizontalAxisName", horizontalAxisName);
        v.Field("verticalAxisName", verticalAxisName);
        v.Field("axisPerPixel", axisPerPixel);
    }

    void OnDrag(const PointerEventData& event) override;
};

} // namespace engine
