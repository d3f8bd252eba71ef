#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class TutorialManager;

// A trigger volume of the tutorial, under its manager: the player entering it opens the next
// panel, once; the volume then goes.
class TutorialTrigger : public engine::Component {
public:
    int playerLayer = 14;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerLayer", playerLayer);
    }

private:
    engine::Handle<TutorialManager> tutorialManager_;
    bool isTriggered_ = false;
};

} // namespace slowfire
