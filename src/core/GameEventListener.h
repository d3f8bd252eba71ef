#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"

namespace slowfire {

class GameEvent;

// Answers a GameEvent with its designer-wired Response while it is enabled.
class GameEventListener : public engine::Component {
public:
    GameEvent* Event = nullptr;
    bool OneTime = false; // after answering once, stop listening until enabled again
    engine::CallbackList Response;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("Event", Event);
        v.Field("OneTime", OneTime);
        v.Field("Response", Response);
    }

    void OnEnable() override;
    void OnDisable() override;

    void OnEventRaised();
};

} // namespace slowfire
