#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/TrailPoint.h"

#include <vector>

namespace engine {

// A ribbon behind a moving object: points laid as it moves while emitting, each dropped
// after 'time' seconds of scaled time, kept in a ring of maxPoints made when woken (the
// oldest is overwritten when full). The app draws from the oldest to the newest.
class Trail : public Component {
public:
    float time = 0.5f;              // seconds a point lives
    float minVertexDistance = 0.1f; // metres moved before a new point
    float startWidth = 0.1f;        // at the newest point
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::clear();
    bool emitting = true;
    int maxPoints = 64;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("time", time);
        v.Field("minVertexDistance", minVertexDistance);
        v.Field("startWidth", startWidth);
        v.Field("endWidth", endWidth);
        v.Field("startColor", startColor);
        v.Field("endColor", endColor);
        v.Field("emitting", emitting);
        v.Field("maxPoints", maxPoints, {1, 4096});
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Clear() { count_ = 0; }
    int pointCount() const { return count_; }
    // 0 is the oldest.
    const TrailPoint& GetPoint(int index) const;

    // One step (RenderSystem, after LateUpdate).
    void Simulate(float deltaSeconds);

private:
    void FitRing();
    int Slot(int index) const { return (oldest_ + index) % static_cast<int>(ring_.size()); }

    std::vector<TrailPoint> ring_;
    int oldest_ = 0;
    int count_ = 0;
};

} // namespace engine
