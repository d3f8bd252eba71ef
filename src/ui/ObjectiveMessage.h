#pragma once
#include "platform/core/Component.h"

#include <string>

namespace slowfire {

// Shows its text in the banner once, messageTimer seconds after its first frame.
class ObjectiveMessage : public engine::Component {
public:
    std::string text;
    float messageTimer = 0.0f; // scaled seconds

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("text", text);
        v.Field("messageTimer", messageTimer);
    }

    void Start() override { Invoke(&ObjectiveMessage::DisplayMessage, messageTimer); }
    void DisplayMessage();
};

} // namespace slowfire
