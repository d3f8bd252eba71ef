#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace slowfire {

class TutorialManager;

// A trigger volume of the tutorial, under its manager: the player entering it opens the next
// panel, once, and the volume goes. A continuous one instead keeps asking, while the player
// stays inside, to move from panel 1 to panel 2, and goes once that happened.
class TutorialTrigger : public engine::Component {
public:
    int playerLayer = 14;
    bool continuousTest = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerLayer", playerLayer);
        v.Field("continuousTest", continuousTest);
    }

private:
    bool IsPlayer(const engine::Collider& other) const;

    engine::Handle<TutorialManager> tutorialManager_;
    bool isTriggered_ = false;
};

} // namespace slowfire
