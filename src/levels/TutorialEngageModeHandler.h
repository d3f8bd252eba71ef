#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class SphereTargetDetection;

// Keeps the auto-aim off in the tutorial until something walks into its volume (the player
// reaching the shooting station). A tutorial that goes before that leaves the auto-aim on.
class TutorialEngageModeHandler : public engine::Component {
public:
    engine::Handle<SphereTargetDetection> detection;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("detection", detection);
    }

private:
    void Engage();
};

} // namespace slowfire
