#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace slowfire {

// A floating particle of the headquarters' holograms: it sinks offset metres from where it
// was placed, tumbling about its own right axis, then starts again from the top at a new
// speed. Scaled time.
class HologramCloud : public engine::Component {
public:
    float offset = 5.0f;          // metres of the fall
    float minSpeed = 0.0f;        // share of the fall per second
    float maxSpeed = 5.0f;
    float minAngularSpeed = 0.0f; // degrees per second
    float maxAngularSpeed = 5.0f;

    void Start() override;
    void Update() override;

    float progression() const { return progression_; }
    const engine::Vector3& startPos() const { return startPos_; }
    const engine::Vector3& endPos() const { return endPos_; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("offset", offset);
        v.Field("minSpeed", minSpeed);
        v.Field("maxSpeed", maxSpeed);
        v.Field("minAngularSpeed", minAngularSpeed);
        v.Field("maxAngularSpeed", maxAngularSpeed);
    }

private:
    void DrawSpeeds();
    void Place();

    engine::Vector3 startPos_;
    engine::Vector3 endPos_;
    float progression_ = 0.0f;
    float speed_ = 0.0f;
    float angularSpeed_ = 0.0f;
};

} // namespace slowfire
