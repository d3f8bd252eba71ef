#pragma once
#include "enemies/EnemyStateBehaviour.h"

namespace slowfire {

// A sidestep of about defaultDuration scaled seconds along the enemy's right (direction 1) or
// left (-1), with a fresh burst; then the enemy walks on (patrol and follow).
class Strafing : public EnemyStateBehaviour {
public:
    float defaultDuration = 1.0f;  // seconds
    float durationVariance = 0.1f; // seconds either way
    float direction = 1.0f;        // 1 right, -1 left
    float speed = 1.0f;            // metres per second

    float duration = 0.0f;
    float time = 0.0f; // seconds into this sidestep

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("defaultDuration", defaultDuration);
        v.Field("durationVariance", durationVariance);
        v.Field("direction", direction);
        v.Field("speed", speed);
    }

    void OnStateEnter(engine::Animator& animator, int layer) override;
    void OnStateUpdate(engine::Animator& animator, int layer) override;
};

} // namespace slowfire
