#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace slowfire {

// Cycles tips on the level-completed screen: a new one every 'duration' real seconds (so
// also while the game is paused behind it), none repeated until all were shown.
class RandomTip : public engine::Component {
public:
    float duration = 2.0f; // real seconds
    engine::Handle<engine::Text> textContainer;
    std::vector<std::string> tips;
    std::vector<std::string> takeList; // not yet shown
    bool initialisation = false;       // subscriptions made

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("duration", duration);
        v.Field("textContainer", textContainer);
        v.Field("tips", tips);
    }

    void OnEnable() override;

    void StartDisplay();
    void StopDisplay() { StopAllCoroutines(); }

private:
    engine::Coroutine ShowTips();
    void ShowNextTip();

    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire
